#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CameraView.h"
#include "engine/ui/RectTransform.h"
#include "tests/board/GameDriverFixture.h"

namespace {

using engine::Vec2;

/// The new-monster panel's showcase: the merged monster, turning, drawn on the panel by a
/// camera of its own.
class NewMonsterShowcaseTest : public board_testing::GameDriverFixture {
  protected:
    /// The first run's purchase and merge; the panel opens a second later.
    void MergeIntoANewLevel() {
        Send(R"({"cmd":"tap","name":"RangedShopButton"})");
        SendJson({{"cmd", "drag"}, {"from", {{"cell", {0, 1}}}}, {"to", {{"cell", {0, 0}}}}});
        Send(R"({"cmd":"step","seconds":1.2})");
        ASSERT_EQ(State()["newMonsterPanel"]["shown"], true);
    }
    engine::ui::Rect ScreenRectOf(const std::string& name) {
        return scene().FindObject(name)->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    }
    engine::GameObject* Showcase() {
        engine::GameObject* turntable = scene().FindObject("Turntable");
        return turntable && !turntable->transform().Children().empty()
                   ? turntable->transform().Children().back()
                   : nullptr;
    }
};

TEST_F(NewMonsterShowcaseTest, TheMergedMonsterStandsTurningInsideThePanelBetweenNameAndLevel) {
    MergeIntoANewLevel();
    engine::GameObject* showcase = Showcase();
    ASSERT_NE(showcase, nullptr);
    EXPECT_EQ(showcase->Name(), "Ranged1");

    // The driver finds it where the panel shows it, inside the panel's window, below the name
    // and above the level.
    const engine::Json found = SendJson(
        {{"cmd", "find"}, {"path", "Game/Level/BoardPhase/MonsterShowcase/Turntable/Ranged1"}});
    ASSERT_TRUE(found["screen"].is_array()) << found.dump();
    const Vec2 screen(found["screen"][0].get<float>(), found["screen"][1].get<float>());
    EXPECT_TRUE(ScreenRectOf("Window").Contains(screen));
    EXPECT_LT(screen.y, ScreenRectOf("NameText").min.y);
    EXPECT_GT(screen.y, ScreenRectOf("LevelText").max.y);

    // Every part of its model projects into the view on the panel.
    const auto* view = scene().FindObject("ShowcaseView")->GetComponent<engine::ui::CameraView>();
    const engine::ui::Rect shown = ScreenRectOf("ShowcaseView");
    for (const auto* part : showcase->GetComponentsInChildren<engine::render::MeshRenderer>()) {
        const auto point = view->WorldToScreenPoint(part->transform().Position());
        ASSERT_TRUE(point.has_value()) << part->gameObject().Name();
        EXPECT_TRUE(shown.Contains(*point)) << part->gameObject().Name();
    }

    // The picture shows it: the view's middle is not the panel's plain colour.
    std::string error;
    const auto image = scene().Service<engine::render::Renderer>().Capture(error);
    ASSERT_NE(image, nullptr) << error;
    const engine::Vec4 panel = image->AtScreen(ScreenRectOf("Window").min + Vec2(5, 5));
    EXPECT_GT(glm::distance(image->AtScreen(screen + Vec2(0, 20)), panel), 0.05f);

    // It turns, and its camera never takes the main camera's place.
    const engine::Quat before = showcase->transform().Rotation();
    Send(R"({"cmd":"step","frames":30})");
    EXPECT_LT(std::abs(glm::dot(before, showcase->transform().Rotation())), 0.999f);
    EXPECT_EQ(engine::Camera::Main(scene())->gameObject().Name(), "Main Camera");
    scene().FindObject("Main Camera")->SetActive(false);
    EXPECT_EQ(engine::Camera::Main(scene()), nullptr);
}

}  // namespace
