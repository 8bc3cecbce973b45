#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/OffScreenIndicator.h"
#include "fight/FightSystem.h"
#include "tests/fight/ArenaFixture.h"

namespace {

using engine::Vec3;
using fight_testing::TestEnemy;

class EnemyTest : public fight_testing::ArenaFixture {
  protected:
    TestEnemy& MakeStandingEnemy() {
        Options options;
        options.zoneRadius = 10.0f;
        options.enemySpeed = 0.0f;  // it cannot walk back in by itself
        options.playerAt = {0, 0, -30};
        BuildArena(options);
        Configure({{MonsterTemplate(MergeSystem::MonsterAttackType::Ranged, 5, 1)}});
        StartFight({});
        StepFrames(2);
        return *Enemies()[0];
    }
    void StepGameSeconds(float seconds) {
        const float end = scene().Clock().Time() + seconds;
        while (scene().Clock().Time() < end - 1e-4f) {
            StepFrames(1);
        }
    }
};

TEST_F(EnemyTest, MoreThanFiveSecondsOutsideTheZoneRemoveIt) {
    TestEnemy& enemy = MakeStandingEnemy();
    enemy.transform().SetPosition({0, 0, 12});
    StepGameSeconds(4.95f);
    EXPECT_TRUE(enemy.IsAlife());
    StepGameSeconds(0.1f);
    EXPECT_FALSE(enemy.IsAlife());
    EXPECT_EQ(driver->EnemyCount(), 0);
    EXPECT_NE(driverObject->transform().Find("Heart"), nullptr);
}

TEST_F(EnemyTest, BackInsideTheTimerStartsAgainFromZero) {
    TestEnemy& enemy = MakeStandingEnemy();
    enemy.transform().SetPosition({0, 0, 12});
    StepGameSeconds(4.9f);
    enemy.transform().SetPosition({0, 0, 3});
    StepFrames(2);
    EXPECT_EQ(enemy.TimeOutOfRange(), 0.0f);
    enemy.transform().SetPosition({0, 0, 12});
    StepGameSeconds(4.9f);
    EXPECT_TRUE(enemy.IsAlife());
    EXPECT_NEAR(enemy.TimeOutOfRange(), 4.9f, 0.05f);
}

TEST_F(EnemyTest, DeathShrinksTheEnemyAwayAndHidesItsIndicator) {
    TestEnemy& enemy = MakeStandingEnemy();
    enemy.LoseFight();
    EXPECT_FALSE(enemy.Target()->Enabled());
    StepSeconds(0.9f);  // the cry time
    EXPECT_EQ(enemy.transform().LocalScale(), Vec3(1));
    StepSeconds(0.7f);  // and the shrink
    EXPECT_FALSE(enemy.gameObject().ActiveSelf());
}

}  // namespace
