/*
 * Plays fights between the player's character and the enemies of a level, and checks what
 * accompanies them: camera offset, target indicators, joystick, versus panel, win and loss counts,
 * and the heart a dead enemy leaves. A test chooses its options, builds the arena, configures the
 * enemy armies and starts the fight with the player's army, in that order. Enemy speed is zero
 * throughout, so the distances a test sets up decide who meets whom. Fights begin either when
 * characters come in sight of each other or by direct calls. Loops that wait for a fight have a
 * frame limit, so one that does not start or end fails an assertion instead of hanging.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/OffScreenIndicator.h"
#include "engine/ui/RectTransform.h"
#include "fight/CameraControl/CameraFollow.h"
#include "fight/CameraControl/CameraOffsetControl.h"
#include "fight/FightSystem.h"
#include "fight/Monsters/MonstersController.h"
#include "fight/Player/PlayerController.h"
#include "fight/StartFightAnimation/FightPanel.h"
#include "tests/fight/ArenaFixture.h"
#include "units/Monster.h"

namespace {

using engine::Vec3;
using fight_testing::TestEnemy;
using MergeSystem::MonsterAttackType;

/// The player's character against the enemies of a level, with armies the tests choose.
class PlayersFightTest : public fight_testing::ArenaFixture {
  protected:
    // The tests lean on how these three compare: Strong beats Weak soon, while Tough against Tough
    // lasts long enough for something else to end the fight.
    engine::TemplatePtr Strong() {
        return MonsterTemplate(MonsterAttackType::Ranged, 1000, 50, "Strong");
    }
    engine::TemplatePtr Weak() { return MonsterTemplate(MonsterAttackType::Ranged, 5, 1, "Weak"); }
    engine::TemplatePtr Tough() {
        return MonsterTemplate(MonsterAttackType::Ranged, 100000, 1, "Tough");
    }
    // The billets rest at -600 and 600 when out, and at -250 and 250 when in.
    float X(engine::GameObject* billet) {
        return billet->GetComponent<engine::ui::RectTransform>()->AnchoredPosition().x;
    }
    Vec3 Offset() { return camera->GetCameraOffsetControl()->transform().LocalPosition(); }
    bool TargetOn(TestEnemy* enemy) { return enemy->Target()->Enabled(); }
    // Gives the characters at most 120 frames to notice each other. The helper must return void,
    // because ASSERT_TRUE leaves the function with a plain return.
    void StepUntilFighting() {
        for (int i = 0; i < 120 && !player->IsFight(); ++i) {
            StepFrames(1);
        }
        ASSERT_TRUE(player->IsFight());
    }
};

TEST_F(PlayersFightTest, DuringTheFightTheViewShiftsTheIndicatorsHideAndTheBilletsComeIn) {
    Options options;
    options.enemySpeed = 0.0f;
    BuildArena(options);
    const auto weak = Weak();
    Configure({{weak}, {weak}});
    StartFight({Strong(), Strong()});
    // The first enemy, 6 away, gets the fight; the second, 15 to the side, stays out of it and
    // keeps the level from being won.
    Enemies()[0]->transform().SetPosition({0, 0, 6});
    Enemies()[1]->transform().SetPosition({15, 0, 0});
    StepFrames(1);
    // The state before the fight is checked first, so that the checks after it show a change.
    EXPECT_TRUE(joystick->gameObject().ActiveSelf());
    EXPECT_TRUE(TargetOn(Enemies()[0]) && TargetOn(Enemies()[1]));

    StepUntilFighting();
    EXPECT_FALSE(joystick->gameObject().ActiveSelf());
    EXPECT_FALSE(TargetOn(Enemies()[0]) || TargetOn(Enemies()[1]));
    EXPECT_FALSE(camera->IsActive());
    EXPECT_TRUE(panel->IsShowing());
    // By 0.55 s the camera shift and the slide of the billets have to be over, which is why their
    // end values are compared. The enemy stands 6 away, so halfway is an offset of 3.
    StepSeconds(0.55f);
    EXPECT_NEAR(glm::length(Offset() - Vec3(0, 0, 3)), 0.0f, 1e-3f);  // halfway to the enemy
    EXPECT_FLOAT_EQ(X(playerBillet), -250.0f);
    EXPECT_FLOAT_EQ(X(enemyBillet), 250.0f);

    for (int i = 0; i < 600 && player->IsFight(); ++i) {
        StepFrames(1);
    }
    ASSERT_FALSE(Enemies()[0]->IsAlife());
    ASSERT_TRUE(player->IsAlife());
    // Both indicators are back, also the one of the enemy that just died.
    EXPECT_TRUE(TargetOn(Enemies()[0]) && TargetOn(Enemies()[1]));
    EXPECT_TRUE(joystick->gameObject().ActiveSelf());
    // The camera stays inactive at the moment the fight ends and becomes active again within the
    // next 0.55 s, once the offset is back at zero.
    EXPECT_FALSE(camera->IsActive());
    StepSeconds(0.55f);
    EXPECT_TRUE(camera->IsActive());
    EXPECT_EQ(Offset(), Vec3(0));
    EXPECT_FLOAT_EQ(X(playerBillet), -600.0f);
    EXPECT_FLOAT_EQ(X(enemyBillet), 600.0f);
    EXPECT_FALSE(panel->IsShowing());
    EXPECT_EQ(Wins(), 0);  // one enemy is left
}

TEST_F(PlayersFightTest, AFightBetweenTwoEnemiesLeavesTheVersusPanelAlone) {
    Options options;
    options.enemySpeed = 0.0f;
    // From here the enemies, put at 8 and 12 below, are 23 and 27 away from the player but only 4
    // from each other, so they fight each other.
    options.playerAt = {0, 0, -15};
    BuildArena(options);
    Configure({{Weak()}, {Strong()}});
    StartFight({});
    Enemies()[0]->transform().SetPosition({0, 0, 8});
    Enemies()[1]->transform().SetPosition({0, 0, 12});
    StepSeconds(1.0f);
    ASSERT_TRUE(Enemies()[0]->IsFight());
    EXPECT_FALSE(panel->IsShowing());
    EXPECT_FLOAT_EQ(X(playerBillet), -600.0f);
    // This is time enough for Strong to beat Weak. The billets must be out afterwards too: neither
    // the start nor the end of a fight between others may move them.
    StepSeconds(15.0f);
    EXPECT_FALSE(Enemies()[0]->IsAlife());
    EXPECT_TRUE(Enemies()[1]->IsAlife());
    EXPECT_FLOAT_EQ(X(enemyBillet), 600.0f);
}

/// The versus panel follows the player's own fight: an enemy that joins it and loses leaves it
/// up; the player's leaving hides it; the next fight, with the same enemy, shows it again.
class VersusPanelTest : public PlayersFightTest {
  protected:
    void SetUp() override {
        Options options;
        options.enemySpeed = 0.0f;
        options.playerAt = {0, 0, -15};
        BuildArena(options);
        // The first enemy gets two monsters, so it can lose one and still survive; the second
        // falls with its single one.
        Configure({{Tough(), Weak()}, {Weak()}});
        StartFight({Strong(), Strong()});
        // The enemies stand 24 apart and about 29.5 from the player, so the tests decide through
        // Meet who fights whom and when.
        Enemies()[0]->transform().SetPosition({12, 0, 12});
        Enemies()[1]->transform().SetPosition({-12, 0, 12});
        StepFrames(2);
    }
    /// Both meet, as their vision spheres make them.
    void Meet(FightSystem::Characters::Character& a, FightSystem::Characters::Character& b) {
        a.StartFight(&b);
        b.StartFight(&a);
    }
    // Kills the living monsters with a hit far above their health, then steps two frames so that
    // the defeat reaches the fight. The list is copied into engine::Ref handles first, because a
    // death takes a monster out of ActiveMonsters; a handle is tested before use in case its
    // monster is gone.
    void KillArmy(FightSystem::Characters::Character& character) {
        const auto living = Army(character).ActiveMonsters();
        const std::vector<engine::Ref<FightSystem::Monsters::Monster>> members(living.begin(),
                                                                               living.end());
        for (const auto& monster : members) {
            if (monster) {
                monster->GetHit(1e9f);
            }
        }
        StepFrames(2);
    }
    // The exact comparison holds at the end of the slide, so a billet that is still on its way
    // counts as neither in nor out.
    bool BilletsIn() { return X(playerBillet) == -250.0f && X(enemyBillet) == 250.0f; }
    bool BilletsOut() { return X(playerBillet) == -600.0f && X(enemyBillet) == 600.0f; }
};

TEST_F(VersusPanelTest, AnEnemyThatJoinsThePlayersFightAndLosesLeavesThePanelUp) {
    Meet(*player, *Enemies()[0]);
    StepSeconds(0.6f);
    ASSERT_TRUE(panel->IsShowing());
    // The second enemy walks into the running fight: the player is busy, only it enters.
    Meet(*Enemies()[1], *player);
    StepSeconds(0.6f);
    // The joining enemy loses while the first, with its Tough monster, is still fighting the
    // player. The end of this side fight must not be taken for the end of the player's own.
    KillArmy(*Enemies()[1]);
    ASSERT_FALSE(Enemies()[1]->IsAlife());
    ASSERT_TRUE(player->IsFight());
    StepSeconds(0.6f);
    EXPECT_TRUE(panel->IsShowing());
    EXPECT_TRUE(BilletsIn()) << X(playerBillet) << " " << X(enemyBillet);

    // Now the player's actual opponent falls, and this time the panel has to go.
    KillArmy(*Enemies()[0]);
    StepSeconds(0.6f);
    EXPECT_FALSE(panel->IsShowing());
    EXPECT_TRUE(BilletsOut());
}

TEST_F(VersusPanelTest, ASecondFightWithTheSurvivorOfAnotherFightShowsThePanelAgain) {
    Meet(*Enemies()[0], *Enemies()[1]);
    // The player walks up to the first enemy while it still fights the second.
    Meet(*player, *Enemies()[0]);
    StepSeconds(0.6f);
    ASSERT_TRUE(panel->IsShowing());
    // The survivor wins with one monster left; the player's fight with it ends, and both meet
    // again a frame later.
    Army(*Enemies()[0]).ActiveMonsters()[0]->GetHit(1e9f);
    // The other enemy loses its only monster, so the first survives with one of its two. The
    // assertions below confirm that state before the rematch starts.
    KillArmy(*Enemies()[1]);
    ASSERT_TRUE(Enemies()[0]->IsAlife());
    ASSERT_EQ(Army(*Enemies()[0]).ActiveMonsters().size(), 1u);
    ASSERT_FALSE(player->IsFight());
    EXPECT_FALSE(panel->IsShowing());
    Meet(*player, *Enemies()[0]);
    // No frame is stepped between Meet and this check: the panel has to show as soon as the fight
    // starts.
    EXPECT_TRUE(panel->IsShowing());
    // The panel was hidden only a few frames ago, so its slide out may still be under way. Twice
    // the usual wait shows that the billets end up inside and are not carried out again by the
    // earlier slide.
    StepSeconds(1.2f);
    EXPECT_TRUE(BilletsIn()) << X(playerBillet) << " " << X(enemyBillet);
}

TEST_F(PlayersFightTest, ALostFightLosesTheLevelOnceAndNoWinFollows) {
    Options options;
    options.enemySpeed = 0.0f;
    BuildArena(options);
    // The enemy stands 6 away with the stronger army, so it is the player who dies.
    Configure({{Strong()}}, true, {0, 0, 6}, {0, 180, 0});
    StartFight({Weak()});
    for (int i = 0; i < 900 && player->IsAlife(); ++i) {
        StepFrames(1);
    }
    ASSERT_FALSE(player->IsAlife());
    EXPECT_EQ(Losses(), 1);
    EXPECT_FALSE(joystick->gameObject().ActiveSelf());
    Enemies()[0]->LoseFight();  // the last enemy dies after the level was lost
    // Four seconds leave room for a delayed result to arrive. The counts must still be one loss
    // and no win, although no enemy is left alive.
    StepSeconds(4.0f);
    EXPECT_EQ(Losses(), 1);
    EXPECT_EQ(Wins(), 0);
}

TEST_F(PlayersFightTest, AnOpponentTheZoneRemovesLeavesThePlayerTheWinner) {
    Options options;
    options.zoneRadius = 10.0f;
    options.enemySpeed = 0.0f;
    // The player stands inside the zone of radius 10 and the enemy, at 14, outside it, yet they
    // are only 5 apart and can fight.
    options.playerAt = {0, 0, 9};
    BuildArena(options);
    Configure({{Tough(), Tough()}});
    // With Tough on both sides neither army falls within the 5.5 s below, so the enemy's end comes
    // from the zone and not from the fight.
    StartFight({Tough()});
    TestEnemy& enemy = *Enemies()[0];
    enemy.transform().SetPosition({0, 0, 14});  // outside the zone, in sight of the player
    bool won = false;
    player->OnWinFight.Add(static_cast<const void*>(this), "won", [&won] { won = true; });
    StepUntilFighting();
    StepSeconds(5.5f);
    ASSERT_FALSE(enemy.IsAlife());
    EXPECT_TRUE(won);
    EXPECT_FALSE(player->IsFight());
    // Start and end of the fight must balance even though one side was removed; a count left above
    // zero would mean a fight that still seems to run.
    EXPECT_EQ(fightEvent.ActiveFights(), 0);
    EXPECT_TRUE(joystick->gameObject().ActiveSelf());
    StepSeconds(2.5f);
    EXPECT_TRUE(camera->IsActive());
    // The removed enemy's monsters withdrew.
    for (const auto& monster : Army(enemy).Monsters()) {
        EXPECT_FALSE(monster->gameObject().ActiveSelf());
    }
    EXPECT_EQ(Wins(), 1);  // it was the last enemy
}

TEST_F(PlayersFightTest, ADeadEnemysHeartLiesAheadOfItAndHealsEachOfFourMonstersBySeven) {
    Options options;
    options.enemySpeed = 0.0f;
    BuildArena(options);
    Configure({{Weak()}}, true, {6, 0, 0}, {0, 90, 0});
    const auto strong = Strong();
    StartFight({strong, strong, strong, strong});
    for (int i = 0; i < 900 && Enemies()[0]->IsAlife(); ++i) {
        StepFrames(1);
    }
    ASSERT_FALSE(Enemies()[0]->IsAlife());
    engine::GameObject* heart = driverObject->transform().Find("Heart");
    ASSERT_NE(heart, nullptr);
    const Vec3 enemyAt = Enemies()[0]->transform().Position();
    const Vec3 ahead = Enemies()[0]->transform().Forward();
    // Position and direction are read after the death, so the check holds whichever way the enemy
    // faced at the end: the heart lies one unit ahead of it and one unit up.
    EXPECT_NEAR(glm::length(heart->transform().Position() - (enemyAt + ahead + Vec3(0, 1, 0))),
                0.0f, 1e-3f);
    StepSeconds(1.0f);

    auto& army = Army(*player);
    ASSERT_EQ(army.ActiveMonsters().size(), 4u);
    std::vector<int> before;
    for (const auto& monster : army.ActiveMonsters()) {
        // Health is noted after the fight and just before the pickup, so the difference measured
        // below is the healing.
        before.push_back(monster->Health());
    }
    // The heart floats one unit up, so subtracting that puts the player's origin right beneath it,
    // close enough to pick it up.
    player->transform().SetPosition(heart->transform().Position() - Vec3(0, 1, 0));
    StepSeconds(0.5f);
    for (std::size_t i = 0; i < 4; ++i) {
        // Monsters are matched by index, which relies on the army keeping its order between the
        // two readings.
        EXPECT_EQ(army.ActiveMonsters()[i]->Health(), before[i] + 7) << i;
    }
}

}  // namespace
