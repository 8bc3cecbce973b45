/*
 * Checks the panels that show an army's health and strength: where they stand relative to the
 * camera, when they fade in and out, and what their texts say. The fixture tests place a main
 * camera first, then a character, then a panel as the character's child, wired through an
 * authoring struct. Panels are driven by stepping the scene, while the character's fights and
 * heals decide whether they show. The last test uses a bare scene and writes to a text directly.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "fight/Characters/Character.h"
#include "fight/Panels/HealthPanel.h"
#include "fight/Panels/StatsPanel.h"
#include "fight/StartFightAnimation/CharacterPanel.h"
#include "tests/fight/FightFixture.h"

namespace {

using engine::Vec3;

class PanelsTest : public fight_testing::FightFixture {
  protected:
    // Sets the position only, so a test chooses the angle to a panel through where the camera
    // stands.
    void PlaceCamera(const Vec3& position) {
        engine::GameObject& object = scene().CreateObject("Camera");
        object.transform().SetPosition(position);
        object.AddComponent<engine::Camera>().SetMain(true);
    }
};

// A camera position and the local z the panel should settle at.
struct LookCase {
    Vec3 camera;
    float localZ;
};

class StatsPanelLookTest : public PanelsTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(StatsPanelLookTest, BacksOffOnlyWhenTheCameraLooksDownSteeply) {
    PlaceCamera(GetParam().camera);
    auto& character = MakeCharacter("Enemy", {0, 0, 0});
    engine::GameObject& object = scene().CreateObject("StatsPanel", &character.gameObject());
    // The height of 3 counts when working out the angle to the camera, and the test checks that
    // backing off leaves it alone.
    object.transform().SetLocalPosition({0, 3, 0});
    FightSystem::StatsPanel::Authoring authoring;
    authoring.character = &character;
    object.AddComponent<FightSystem::StatsPanel>(authoring);
    StepFrames(2);
    // Both cameras lie on the negative z side, so the heading is 180 in each case.
    EXPECT_NEAR(object.transform().EulerAngles().y, 180.0f, 1e-2f);
    EXPECT_NEAR(object.transform().LocalPosition().z, GetParam().localZ, 2e-3f);
    EXPECT_EQ(object.transform().LocalPosition().y, 3.0f);
}

// The first camera's z of -0.001 keeps a horizontal direction to turn towards while being all but
// overhead. In the second the camera is 23 - 3 = 20 above the panel and 20 behind it, which is 45
// degrees and needs no shift.
INSTANTIATE_TEST_SUITE_P(Cameras, StatsPanelLookTest,
                         ::testing::Values(LookCase{{0, 2000, -0.001f}, -0.75f},  // straight above
                                           LookCase{{0, 23, -20}, 0.0f}));        // at 45 degrees

TEST_F(PanelsTest, TwoHealsOneSecondApartKeepTheHealthPanelUpUntilTwoSecondsAfterTheSecond) {
    PlaceCamera({0, 10, -10});
    auto& character = MakeCharacter("Player", {0, 0, 0}, true);
    engine::GameObject& object = scene().CreateObject("HealthPanel", &character.gameObject());
    auto& group = object.AddComponent<engine::ui::CanvasGroup>();
    // Starts invisible, so a full alpha later can only come from the heals.
    group.SetAlpha(0.0f);
    auto& text = object.AddComponent<engine::ui::Text>();
    FightSystem::HealthPanel::Authoring authoring;
    authoring.canvasGroup = &group;
    authoring.character = &character;
    authoring.fadeTime = 0.1f;
    authoring.showTime = 2.0f;
    authoring.text = &text;
    object.AddComponent<FightSystem::HealthPanel>(authoring);
    character.SetupMonsters(std::vector<engine::TemplatePtr>{
        MonsterTemplate(MergeSystem::MonsterAttackType::Melee, 40, 1)});
    StepFrames(2);

    character.Heal(10);
    StepSeconds(1.0f);
    character.Heal(10);
    EXPECT_EQ(text.GetText(), "40");  // an army never deployed gains nothing
    // This is 2.9 s after the first heal and 1.9 s after the second. A show time that the second
    // heal did not restart would have ended at 2.0 s, with the fade done by 2.1 s.
    StepSeconds(1.9f);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
    // Now 2.2 s after the second heal, past the 2.0 s of showing and the 0.1 s of fading.
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
}

/// A stats panel over a character, with its group and texts.
struct Stats {
    FightSystem::StatsPanel* panel = nullptr;
    engine::ui::CanvasGroup* group = nullptr;
    engine::ui::Text* health = nullptr;
};

class StatsPanelTest : public PanelsTest {
  protected:
    // Puts the group, the text and the panel on one child object. The group and text come first
    // because the panel's authoring takes pointers to them.
    Stats Panel(FightSystem::Characters::Character& character) {
        engine::GameObject& object = scene().CreateObject("StatsPanel", &character.gameObject());
        Stats made;
        made.group = &object.AddComponent<engine::ui::CanvasGroup>();
        made.health = &object.AddComponent<engine::ui::Text>();
        FightSystem::StatsPanel::Authoring authoring;
        authoring.canvasGroup = made.group;
        authoring.character = &character;
        authoring.fadeTime = 0.2f;
        authoring.healthText = made.health;
        made.panel = &object.AddComponent<FightSystem::StatsPanel>(authoring);
        return made;
    }
};

TEST_F(StatsPanelTest, TwoEnemiesPanelsRefreshDuringTheirFightAndTheLosersStaysHidden) {
    PlaceCamera({0, 20, -15});
    const auto strong = MonsterTemplate(MergeSystem::MonsterAttackType::Ranged, 100, 10, "Strong");
    const auto weak = MonsterTemplate(MergeSystem::MonsterAttackType::Ranged, 5, 1, "Weak");
    auto& winner = MakeCharacter("Winner", {0, 0, 0});
    auto& loser = MakeCharacter("Loser", {6, 0, 0});
    winner.SetupMonsters(std::vector<engine::TemplatePtr>{strong});
    loser.SetupMonsters(std::vector<engine::TemplatePtr>{weak, weak});
    const Stats won = Panel(winner);
    const Stats lost = Panel(loser);
    StepFrames(2);
    EXPECT_TRUE(won.panel->IsActive());
    // Two members of 5 health each, summed.
    EXPECT_EQ(lost.health->GetText(), "10");
    // The meeting may take a few frames to register. The loop waits for it, and the assertion
    // after it fails if ten were not enough.
    for (int i = 0; i < 10 && !winner.IsFight(); ++i) {
        StepFrames(1);
    }
    ASSERT_TRUE(winner.IsFight());
    EXPECT_TRUE(won.panel->IsUpdatingStats() && lost.panel->IsUpdatingStats());
    // Long enough for the strong army, 10 damage against 5 health a member, to finish the fight.
    StepSeconds(10.0f);
    ASSERT_FALSE(loser.IsAlife());
    EXPECT_TRUE(won.panel->IsActive());
    EXPECT_FALSE(won.panel->IsUpdatingStats());
    EXPECT_FLOAT_EQ(won.group->Alpha(), 1.0f);
    EXPECT_FALSE(lost.panel->IsActive());
    EXPECT_FLOAT_EQ(lost.group->Alpha(), 0.0f);
}

TEST_F(StatsPanelTest, BothPanelsHideWhenACharacterMeetsThePlayer) {
    PlaceCamera({0, 20, -15});
    // With 10000 health against 1 damage, the fight cannot be over when the panels are checked.
    const auto tough = MonsterTemplate(MergeSystem::MonsterAttackType::Ranged, 10000, 1, "Tough");
    auto& player = MakeCharacter("Player", {0, 0, 0}, true);
    auto& enemy = MakeCharacter("Enemy", {6, 0, 0});
    player.SetupMonsters(std::vector<engine::TemplatePtr>{tough});
    enemy.SetupMonsters(std::vector<engine::TemplatePtr>{tough});
    const Stats mine = Panel(player);
    const Stats theirs = Panel(enemy);
    StepSeconds(1.0f);
    ASSERT_TRUE(player.IsFight());
    EXPECT_FALSE(mine.panel->IsActive() || theirs.panel->IsActive());
    EXPECT_FLOAT_EQ(theirs.group->Alpha(), 0.0f);
}

// Both fields point at one text, so the second number must replace the first, and zero must be
// written as a digit rather than left blank.
TEST(CharacterPanelTest, WritesPlainDecimalNumbers) {
    engine::Scene scene;
    engine::GameObject& object = scene.CreateObject("Billet");
    auto& health = object.AddComponent<engine::ui::Text>();
    FightSystem::StartFightAnimation::CharacterPanel billet;
    billet.healthText = &health;
    billet.strongText = &health;
    billet.SetHealth(0);
    EXPECT_EQ(health.GetText(), "0");
    billet.SetStrong(125);
    EXPECT_EQ(health.GetText(), "125");
}

}  // namespace
