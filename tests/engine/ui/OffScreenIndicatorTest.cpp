/*
 * Checks where an indicator places its marker on the 540 x 960 screen when its target is in view,
 * beside the view or behind the camera. Each test puts a camera at z = -10 and an indicator on an
 * enemy, then hands a table of positions to one helper, which moves the target, asks for a
 * placement with a 20 pixel margin and compares the result.
 */
#include "engine/ui/OffScreenIndicator.h"

#include <vector>

#include "engine/platform/Camera.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class OffScreenIndicatorTest : public testing_support::SceneFixture {};

struct Case {
    const char* what;
    Vec3 position;
    bool onScreen;
    Vec2 screen;
    float angle;
};

void ExpectPlacements(const engine::ui::OffScreenIndicator& indicator, const engine::Camera& camera,
                      const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        indicator.Target()->transform().SetPosition(c.position);
        const auto placement = indicator.Locate(camera, 20.0f);
        EXPECT_EQ(placement.onScreen, c.onScreen) << c.what;
        EXPECT_NEAR(placement.screen.x, c.screen.x, 0.05f) << c.what;
        EXPECT_NEAR(placement.screen.y, c.screen.y, 0.05f) << c.what;
        // The angle is compared only for targets out of view, so the 0 in the on-screen rows is a
        // filler.
        if (!c.onScreen) {
            EXPECT_NEAR(placement.angle, c.angle, 0.01f) << c.what;
        }
    }
}

TEST_F(OffScreenIndicatorTest, SitsOverTheTargetInViewAndAtTheBorderTowardItOtherwise) {
    engine::GameObject& cameraObject = scene().CreateObject("Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    engine::GameObject& enemy = scene().CreateObject("Enemy");
    auto& indicator = enemy.AddComponent<engine::ui::OffScreenIndicator>();
    EXPECT_EQ(indicator.Target(), &enemy);

    // The margin puts the borders at x = 20 and 520 and at y = 20 and 940. The last row leaves the
    // centre (270, 480) on a 45 degree diagonal, so it meets x = 20 after 250 pixels, at y = 480 -
    // 250 = 230. The target behind the camera must go to its own side, not to the mirrored one a
    // plain perspective division would give.
    ExpectPlacements(indicator, camera,
                     {
                         {"straight ahead", {0, 0, 0}, true, {270, 480}, 0},
                         {"far to the right", {100, 0, 0}, false, {520, 480}, 0},
                         {"far above", {0, 100, 0}, false, {270, 940}, 90},
                         {"behind the camera, to its left", {-1, 0, -20}, false, {20, 480}, 180},
                         {"far down and left", {-100, -100, 0}, false, {20, 230}, -135},
                     });
}

TEST_F(OffScreenIndicatorTest, KeepsOutOfTheInsetBandsAndPointsAtTargetsHiddenInThem) {
    engine::GameObject& cameraObject = scene().CreateObject("Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    engine::GameObject& enemy = scene().CreateObject("Enemy");
    auto& indicator = enemy.AddComponent<engine::ui::OffScreenIndicator>();
    // 96 pixels kept at the top and 192 at the bottom of the 960: the clear part runs from 192
    // to 864, its centre at 528.
    indicator.SetScreenInsets(0.1f, 0.2f);

    // The margin now counts from the clear part: 864 - 20 = 844 and 192 + 20 = 212.
    ExpectPlacements(
        indicator, camera,
        {
            {"straight ahead", {0, 0, 0}, true, {270, 480}, 0},
            {"far above", {0, 100, 0}, false, {270, 844}, 90},
            {"far below", {0, -100, 0}, false, {270, 212}, -90},
            {"in view but under the top band", {0, 5, 0}, false, {270, 844}, 90},
            {"in view but under the bottom band", {0, -4.5f, 0}, false, {270, 212}, -90},
        });

    // Insets past half the screen are held at half.
    indicator.SetScreenInsets(0.8f, -1.0f);
    EXPECT_FLOAT_EQ(indicator.TopInset(), 0.5f);
    EXPECT_FLOAT_EQ(indicator.BottomInset(), 0.0f);
}

}  // namespace
