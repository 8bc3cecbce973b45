/*
 * Tests an enemy's removal outside the zone, its death sequence and the random choice of its look.
 * The first fixture starts an arena fight and moves its enemy by hand across the zone border,
 * while the second dresses bare characters with a skin manager and reads back their portraits.
 * Both need frames to pass between a change and its check.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/OffScreenIndicator.h"
#include "fight/Characters/Character.h"
#include "fight/Eneny/EnemySkinManager.h"
#include "fight/FightSystem.h"
#include "fight/Skin.h"
#include "tests/fight/ArenaFixture.h"

namespace {

using engine::Vec3;
using fight_testing::TestEnemy;

class EnemyTest : public fight_testing::ArenaFixture {
  protected:
    // The arena must be built before it is configured and started, and two frames pass before the
    // first enemy is fetched. The player waits 30 units away, far from the positions the tests
    // use.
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
        // Steps by the scene's own clock. The small tolerance stops float rounding from adding a
        // frame when the clock lands just short of the end, and the clock must be advancing for
        // the loop to finish.
        while (scene().Clock().Time() < end - 1e-4f) {
            StepFrames(1);
        }
    }
};

TEST_F(EnemyTest, MoreThanFiveSecondsOutsideTheZoneRemoveIt) {
    TestEnemy& enemy = MakeStandingEnemy();
    // Distance 12 is beyond the radius of 10, so the time outside starts to count.
    enemy.transform().SetPosition({0, 0, 12});
    StepGameSeconds(4.95f);
    EXPECT_TRUE(enemy.IsAlife());
    // 4.95 + 0.1 = 5.05 s, just past the limit.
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
    // The two stays outside add up to 9.8 s, so the enemy survives only if the visit inside
    // cleared the first 4.9 s.
    StepGameSeconds(4.9f);
    EXPECT_TRUE(enemy.IsAlife());
    EXPECT_NEAR(enemy.TimeOutOfRange(), 4.9f, 0.05f);
}

TEST_F(EnemyTest, DeathShrinksTheEnemyAwayAndHidesItsIndicator) {
    TestEnemy& enemy = MakeStandingEnemy();
    enemy.LoseFight();
    // The indicator goes off at once, before any frame is stepped, while the body stays full size
    // through the cry.
    EXPECT_FALSE(enemy.Target()->Enabled());
    StepSeconds(0.9f);  // the cry time
    EXPECT_EQ(enemy.transform().LocalScale(), Vec3(1));
    StepSeconds(0.7f);  // and the shrink
    EXPECT_FALSE(enemy.gameObject().ActiveSelf());
}

}  // namespace

namespace {

class EnemySkinTest : public fight_testing::FightFixture {
  protected:
    /// A character dressed by a skin manager with looks of the given portraits.
    FightSystem::Characters::Character& Dressed(const std::vector<std::string>& avatars) {
        auto& character = MakeCharacter("Enemy" + std::to_string(made++), {0, 0, 0});
        FightSystem::Eneny::EnemySkinManager::Authoring dress;
        dress.character = &character;
        for (const std::string& avatar : avatars) {
            engine::GameObject& look = scene().CreateObject(avatar, &character.gameObject());
            look.AddComponent<FightSystem::Skin>({avatar});
            // Every look starts hidden, so one seen active later was switched on by the manager.
            look.SetActive(false);
            dress.skins.emplace_back(look.GetComponent<FightSystem::Skin>());
        }
        // Added last, because its authoring must already hold the character and all the looks.
        character.gameObject().AddComponent<FightSystem::Eneny::EnemySkinManager>(dress);
        return character;
    }
    int made = 0;
};

TEST_F(EnemySkinTest, EachEnemyShowsTheLookItDrewAndWearsItsPortrait) {
    std::vector<FightSystem::Characters::Character*> enemies;
    for (int i = 0; i < 8; ++i) {
        // With equally likely looks, eight independent draws all agree about once in 2187 runs (3
        // / 3^8), so the check for more than one portrait rarely fails by chance.
        enemies.push_back(&Dressed({"a", "b", "c"}));
    }
    auto& single = Dressed({"only"});
    StepFrames(1);
    std::set<std::string> worn;
    for (FightSystem::Characters::Character* enemy : enemies) {
        const std::string avatar = enemy->Avatar();
        worn.insert(avatar);
        for (const char* look : {"a", "b", "c"}) {
            EXPECT_EQ(enemy->transform().Find(look)->ActiveSelf(), avatar == look) << look;
        }
    }
    EXPECT_GT(worn.size(), 1u);  // drawn for each enemy on its own
    EXPECT_EQ(single.Avatar(), "only");
}

}  // namespace
