/*
 * Plays whole levels on an arena and checks how enemies are placed and when the level counts as
 * won. A test sets options, builds the arena, configures one army per enemy and starts the fight,
 * in that order, since enemies are read only after the start. Deaths are then forced or left to
 * the zone, and the fixture's win and loss counts are compared with the clock.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/OffScreenIndicator.h"
#include "fight/FightSystem.h"
#include "fight/Zone/BattleRoyale.h"
#include "tests/fight/ArenaFixture.h"

namespace {

using engine::Vec3;
using fight_testing::TestEnemy;
using MergeSystem::MonsterAttackType;

class FightSystemTest : public fight_testing::ArenaFixture {
  protected:
    engine::TemplatePtr Weak() { return MonsterTemplate(MonsterAttackType::Ranged, 5, 1, "Weak"); }
};

TEST_F(FightSystemTest, ThreeEnemiesMadeAndOneWinTwoRealSecondsAfterTheLastDiedWhateverKilledIt) {
    Options options;
    // No speed and a sight of 0.3 keep the enemies from meeting, so only the deaths forced below
    // can end them.
    options.enemySpeed = 0.0f;
    options.enemyVision = 0.3f;
    options.playerAt = {0, 0, -30};  // out of everyone's sight
    BuildArena(options);
    const auto weak = Weak();
    Configure({{weak}, {weak}, {weak}});
    StartFight({});
    ASSERT_EQ(Enemies().size(), 3u);
    EXPECT_EQ(driver->EnemyCount(), 3);
    scene().Clock().SetTimeScale(0.5f);  // the delay counts real time
    StepFrames(2);

    // The zone's removal comes last on purpose: the win delay must start from it just as it would
    // from a lost fight.
    Enemies()[0]->LoseFight();
    Enemies()[1]->transform().SetPosition({0, 0, 25});  // the zone removes it after 5 s
    StepSeconds(1.0f);
    Enemies()[2]->LoseFight();
    StepSeconds(11.0f);  // 5.5 s of game time
    ASSERT_FALSE(Enemies()[1]->IsAlife());
    EXPECT_EQ(driver->EnemyCount(), 0);
    EXPECT_EQ(Wins(), 1);
    EXPECT_EQ(Losses(), 0);
    // Waiting longer than the delay again shows that the win is raised once.
    StepSeconds(5.0f);
    EXPECT_EQ(Wins(), 1);
}

TEST_F(FightSystemTest, TheWinComesTwoSecondsOfRealTimeAfterTheLastDeath) {
    Options options;
    options.enemyVision = 0.3f;
    options.playerAt = {0, 0, -30};
    BuildArena(options);
    Configure({{Weak()}});
    StartFight({});
    // At a quarter of the speed, two seconds of game time would take eight real ones, so the
    // checks below fail if the delay follows the game clock.
    scene().Clock().SetTimeScale(0.25f);
    StepFrames(2);
    Enemies()[0]->LoseFight();
    const float died = Now();
    while (Now() - died < 1.95f) {
        StepFrames(1);
    }
    EXPECT_EQ(Wins(), 0);
    StepSeconds(0.1f);
    EXPECT_EQ(Wins(), 1);
    EXPECT_NEAR(finishTimes.front() - died, 2.0f, 0.05f);
}

TEST_F(FightSystemTest, AnEmptyEnemyListMakesNoEnemyAndNeverWins) {
    BuildArena();
    // The win follows the last death, and without enemies no death can start it.
    Configure({});
    StartFight({});
    StepSeconds(5.0f);
    EXPECT_TRUE(Enemies().empty());
    EXPECT_EQ(Wins(), 0);
}

TEST_F(FightSystemTest, AStartLevelPutsEveryEnemyAtItsPose) {
    BuildArena();
    const auto weak = Weak();
    // Both enemies share one pose, and no frame runs before the checks, so they are compared
    // exactly as placed.
    Configure({{weak}, {weak}}, true, {5, 0, 12}, {0, 90, 0});
    StartFight({});
    ASSERT_EQ(Enemies().size(), 2u);
    for (TestEnemy* enemy : Enemies()) {
        EXPECT_NEAR(glm::length(enemy->transform().Position() - Vec3(5, 0, 12)), 0.0f, 1e-3f);
        EXPECT_NEAR(enemy->transform().EulerAngles().y, 90.0f, 1e-3f);
        EXPECT_TRUE(enemy->IsIdel());
    }
}

TEST_F(FightSystemTest, AStartLevelEnemyStaysIdleAndTheZoneNeverRemovesIt) {
    Options options;
    options.zoneRadius = 10.0f;
    options.playerAt = {0, 0, -8};
    BuildArena(options);
    // The pose is 13 from the centre (5 and 12 along the axes) against a radius of 10, and the 8
    // seconds outlast the 5 the zone allows.
    Configure({{Weak()}}, true, {5, 0, 12}, {0, 90, 0});  // outside the zone
    StartFight({});
    StepSeconds(8.0f);
    TestEnemy& enemy = *Enemies()[0];
    EXPECT_TRUE(enemy.IsAlife());
    EXPECT_NEAR(glm::length(enemy.transform().Position() - Vec3(5, 0, 12)), 0.0f, 0.05f);
    EXPECT_EQ(enemy.TimeOutOfRange(), 0.0f);
}

TEST_F(FightSystemTest, SpawnPointsLieOnTheRingBetweenTheMargins) {
    Options options;
    options.enemyVision = 0.1f;
    BuildArena(options);
    // Sixty enemies with empty armies give enough points to come near both edges of the ring.
    std::vector<std::vector<engine::TemplatePtr>> armies(60);
    Configure(armies);
    StartFight({});
    float nearest = 100.0f;
    float farthest = 0.0f;
    for (TestEnemy* enemy : Enemies()) {
        const Vec3 at = enemy->transform().Position();
        const float distance = std::hypot(at.x, at.z);
        nearest = std::min(nearest, distance);
        farthest = std::max(farthest, distance);
    }
    // Candidates lie between 2.5 and 17.5; the walkable point found is within 0.5 of them.
    EXPECT_GE(nearest, 2.0f);
    EXPECT_LE(farthest, 18.0f);
    EXPECT_LT(nearest, 6.0f);  // the whole ring is used
    EXPECT_GT(farthest, 14.0f);
}

TEST_F(FightSystemTest, WithoutAWalkablePointOnTheRingAnEnemyTakesTheNearestOneAndSaysSo) {
    Options options;
    options.withFloor = false;
    BuildArena(options);
    // Cleared so that a message from building the arena cannot satisfy the check.
    engine::Log::Clear();
    Configure({{}});
    StartFight({});
    ASSERT_EQ(Enemies().size(), 1u);
    EXPECT_TRUE(engine::Log::Contains("found no walkable spawn point"));
}

}  // namespace
