/*
 * Checks the moment of a merge in the running game: the burst, the texts that pop up, the sound
 * and the camera shake, with vibration on and off. The constructor buys the second ranged monster,
 * Merge drags it onto the first, and the results are read from the scene straight after the drag
 * and again once the effects have run out.
 */
#include <string>

#include <gtest/gtest.h>

#include "board/scene/MergeFeel.h"
#include "engine/core/Scene.h"
#include "engine/fx/TextMesh.h"
#include "engine/platform/Camera.h"
#include "frame/settings/SettingsPageUI.h"
#include "tests/board/GameDriverFixture.h"

namespace {

using engine::Json;

/// The real game's first board after its tutorial purchase: two ranged level-0 monsters.
class MergeFeelTest : public board_testing::GameDriverFixture {
  protected:
    MergeFeelTest() {
        Send(R"({"cmd":"tap","target":{"name":"RangedShopButton"}})");
        Step(30);
    }
    // The setting is static and outlives the game, so a test that turns it off would otherwise
    // change the tests after it.
    ~MergeFeelTest() override { GameFrame::SettingsPageUI::vibrationsEnabled = true; }

    void Merge() { Send(R"({"cmd":"drag","from":{"cell":[0,1]},"to":{"cell":[0,0]}})"); }
    engine::Vec3 CameraPosition() { return engine::Camera::Main(scene())->transform().Position(); }
    std::string Shown(const char* name) {
        engine::GameObject* object = scene().FindObject(name);
        return object ? object->GetComponent<engine::TextMesh>()->Text() : "(hidden)";
    }
    const MergeSystem::MergeFeel& Feel() {
        return *scene().FindObjectOfType<MergeSystem::MergeFeel>();
    }
};

TEST_F(MergeFeelTest, AMergeBurstsPopsItsLevelAndGainsAndShakesTheCameraBackToItsPlace) {
    const engine::Vec3 before = CameraPosition();
    // Reading the state here keeps earlier sounds out of the list compared after the merge.
    State();  // the purchase's sounds
    Merge();
    EXPECT_TRUE(Feel().IsShaking());
    EXPECT_NE(CameraPosition(), before);
    ASSERT_NE(scene().FindObject("MergeBurst"), nullptr) << "the burst shows";
    // The text counts from one while records count from zero: two level 0 monsters make a level 1,
    // shown as "Level 2".
    EXPECT_EQ(Shown("LevelPop"), "Level 2");
    // The game's catalogue: a ranged level 1 over level 0.
    EXPECT_EQ(Shown("HealthPop"), "+24 health");
    EXPECT_EQ(Shown("StrengthPop"), "+8 strength");
    const Json state = State();
    EXPECT_EQ(state["sounds"], Json::array({"PlayMerge"})) << "the sound stays as it was";

    Step(90);
    EXPECT_FALSE(Feel().IsShaking());
    EXPECT_EQ(CameraPosition(), before) << "the shake leaves the camera where it was";
    EXPECT_EQ(scene().FindObject("MergeBurst"), nullptr);
    EXPECT_EQ(Shown("LevelPop"), "(hidden)");
}

TEST_F(MergeFeelTest, WithVibrationOffTheCameraDoesNotShake) {
    GameFrame::SettingsPageUI::vibrationsEnabled = false;
    const engine::Vec3 before = CameraPosition();
    Merge();
    EXPECT_FALSE(Feel().IsShaking());
    EXPECT_EQ(CameraPosition(), before);
    EXPECT_EQ(Shown("LevelPop"), "Level 2") << "the rest of the moment stays";
}

}  // namespace
