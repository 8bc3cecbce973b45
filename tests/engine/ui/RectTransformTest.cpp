/*
 * Checks how anchors, pivot, size and anchored position combine into a screen rectangle, and how
 * that place can be read and set again through the transform or a screen point. Elements are laid
 * out on a screen canvas at scale 0.5, 1 or 2, so a mix-up of canvas units and pixels shows up in
 * the numbers. The last test does the same for a panel in the world, whose rectangle depends on a
 * camera.
 */
#include "engine/ui/RectTransform.h"

#include "engine/platform/Camera.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::ui::Rect;
using engine::ui::RectTransform;

// Corners may differ by a thousandth of a pixel; the label names the table row that failed.
void ExpectRect(const Rect& rect, Vec2 min, Vec2 max, const std::string& what = "") {
    EXPECT_NEAR(rect.min.x, min.x, 1e-3f) << what;
    EXPECT_NEAR(rect.min.y, min.y, 1e-3f) << what;
    EXPECT_NEAR(rect.max.x, max.x, 1e-3f) << what;
    EXPECT_NEAR(rect.max.y, max.y, 1e-3f) << what;
}

class RectTransformTest : public ui_testing::UiFixture {};

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheScreenRectangle) {
    // The default canvas lays out at 1080 x 1920, so on a 540 x 960 screen a unit is half a pixel.
    engine::GameObject& canvasObject = scene().CreateObject("Canvas");
    auto& canvas = canvasObject.AddComponent<engine::ui::Canvas>();
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f);
    ExpectRect(canvas.Rect().ScreenRect(), {0, 0}, {540, 960});

    // The anchored position and size delta are in canvas units, the two expected corners in screen
    // pixels.
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Vec2 screenMin, screenMax;
    };
    // In the corner row the anchor is (540, 960) and the offset (-20, -40) is (-10, -20) pixels,
    // so the pivot, here the top right corner, lands on (530, 940); the 100 units of size give 50
    // pixels. Where the anchors are apart, the size delta adds to the span between them: the strip
    // is 1080 - 40 = 1040 units wide, or 520 pixels, from 10 to 530.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {220, 455},
         {320, 505}},
        {"top right corner, pivot in the corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-20, -40},
         {100, 100},
         {480, 890},
         {530, 940}},
        {"stretched over the whole canvas",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {0, 0},
         {540, 960}},
        {"bottom strip, stretched in width, inset 20 units",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 20},
         {-40, 200},
         {10, 10},
         {530, 110}},
    };
    for (const Case& c : cases) {
        engine::GameObject& object = scene().CreateObject(c.what, &canvasObject);
        RectTransform& rect = RectTransform::Ensure(object);
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.anchored);
        ExpectRect(rect.ScreenRect(), c.screenMin, c.screenMax, c.what);
        // The anchored position must read back in units as it was set, whatever the anchors and
        // pivot.
        EXPECT_NEAR(rect.AnchoredPosition().x, c.anchored.x, 1e-4f) << c.what;
        EXPECT_NEAR(rect.AnchoredPosition().y, c.anchored.y, 1e-4f) << c.what;
    }
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPositionAndTheScreenPoint) {
    engine::ui::Canvas& canvas = MakeCanvas();
    RectTransform& rect = RectTransform::Ensure(scene().CreateObject("E", &canvas.gameObject()));
    rect.SetAnchors({0, 0}, {0, 0});  // bottom left corner of the screen

    // The local position counts from the canvas centre (270, 480) and the anchored one from the
    // bottom left corner, so -200 + 270 = 70 and -400 + 480 = 80.
    rect.transform().SetLocalPosition({-200, -400, 0});
    EXPECT_NEAR(rect.AnchoredPosition().x, 70.0f, 1e-4f);
    EXPECT_NEAR(rect.AnchoredPosition().y, 80.0f, 1e-4f);
    EXPECT_EQ(*rect.ScreenPosition(), Vec2(70, 80));

    // At scale 1, with the anchor at the screen's origin, anchored position and screen point are
    // the same numbers.
    ASSERT_TRUE(rect.SetScreenPosition({300, 10}));
    EXPECT_EQ(rect.AnchoredPosition(), Vec2(300, 10));
    rect.SetAnchoredPositionY(500);
    EXPECT_EQ(*rect.ScreenPosition(), Vec2(300, 500));
}

TEST_F(RectTransformTest, ElementsKeepTheirAnchoredPlaceWhenTheScreenChangesSize) {
    engine::ui::Canvas& canvas = MakeCanvas();
    RectTransform& counter =
        RectTransform::Ensure(scene().CreateObject("Counter", &canvas.gameObject()));
    counter.SetAnchors({1, 1}, {1, 1});
    counter.SetPivot({1, 1});
    counter.SetAnchoredPosition({-10, -10});
    ExpectRect(counter.ScreenRect(), {430, 850}, {530, 950});

    services().SetScreenSize({1080, 1920});
    // A frame has to pass between the new screen size and the checks. The scale is then 1080 / 540
    // = 2, which puts the right edge at 1080 - 10 * 2 = 1060 and the left one 200 pixels before
    // it.
    StepFrames(1);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);
    // Still 10 units in from the top right corner, now at twice the size.
    ExpectRect(counter.ScreenRect(), {860, 1700}, {1060, 1900});
    EXPECT_EQ(counter.AnchoredPosition(), Vec2(-10, -10));
}

TEST_F(RectTransformTest, ScaledToNothingAnElementCoversNoPoint) {
    engine::ui::Canvas& canvas = MakeCanvas();
    RectTransform& rect = MakeElement("Pop", canvas.gameObject(), {270, 480}, {100, 100});
    EXPECT_TRUE(rect.ContainsScreenPoint({270, 480}));
    // A zero scale leaves no area to hit, so even the element's own centre must be refused.
    rect.transform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(rect.ContainsScreenPoint({270, 480}));
}

TEST_F(RectTransformTest, WorldSpacePanelProjectsThroughTheMainCamera) {
    engine::GameObject& cameraObject = scene().CreateObject("Camera");
    cameraObject.transform().SetPosition({0, 8, -8});
    cameraObject.transform().LookAt({0, 0, 0});
    auto& camera = cameraObject.AddComponent<engine::Camera>();

    engine::GameObject& panel = scene().CreateObject("StatsPanel");
    auto& canvas = panel.AddComponent<engine::ui::Canvas>();
    canvas.SetRenderMode(engine::ui::RenderMode::WorldSpace);
    // The size is in world units here: centred on (1, 2), the panel spans x from 0 to 2 and y from
    // 1.5 to 2.5. The points tested below lie just inside its top right corner and 0.2 past its
    // right edge.
    canvas.Rect().SetSizeDelta({2, 1});
    panel.transform().SetPosition({1, 2, 0});

    const Vec3 centre = camera.WorldToScreenPoint({1, 2, 0});
    EXPECT_LT(glm::distance(*canvas.Rect().ScreenPosition(), Vec2(centre)), 1e-3f);
    const Rect screen = canvas.Rect().ScreenRect();
    EXPECT_TRUE(screen.Contains(Vec2(centre)));
    EXPECT_TRUE(screen.Contains(Vec2(camera.WorldToScreenPoint({1.99f, 2.49f, 0}))));
    EXPECT_FALSE(screen.Contains(Vec2(camera.WorldToScreenPoint({2.2f, 2, 0}))));

    // Placing it at a screen point puts it on the camera ray through that point, in its plane.
    ASSERT_TRUE(canvas.Rect().SetScreenPosition({100, 200}));
    EXPECT_LT(glm::distance(*canvas.Rect().ScreenPosition(), Vec2(100, 200)), 1e-2f);
    // The panel faces along z, so staying in its plane means that z is still 0 after the move.
    EXPECT_NEAR(panel.transform().Position().z, 0.0f, 1e-4f);

    // Without a camera there is no projection.
    scene().DestroyImmediate(cameraObject);
    // The camera was destroyed at once, without a frame in between, so these calls must look it up
    // afresh. The rectangle comes back empty and the position without a value, which is why
    // callers have to test it before dereferencing.
    EXPECT_TRUE(canvas.Rect().ScreenRect().IsEmpty());
    EXPECT_FALSE(canvas.Rect().ScreenPosition().has_value());
}

}  // namespace
