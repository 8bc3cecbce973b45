#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/events/ScoreData.h"
#include "frame/reward/RewardFlyingCounterUpdater.h"
#include "tests/fight/FightFixture.h"
#include "units/Monster.h"

namespace {

using FightSystem::Characters::Character;
using FightSystem::Monsters::Monster;
using MergeSystem::MonsterAttackType;

class MonsterRewardTest : public fight_testing::FightFixture {};

TEST_F(MonsterRewardTest, AKilledEnemyMonsterPaysByLevelOnlyWhenItFoughtThePlayer) {
    struct Reward {
        engine::Vec3 position;
        std::int32_t amount;
        bool world;
    };
    std::vector<Reward> rewards;
    rewardEvent.OnRewardFlying.Add(static_cast<const void*>(this), "record",
                                   [&](const engine::Vec3& at, std::int32_t amount, bool world) {
                                       rewards.push_back({at, amount, world});
                                   });
    Character& player = MakeCharacter("Player", {0, 0, 0}, true);
    Character& enemy = MakeCharacter("Enemy", {30, 0, 0});
    const auto monster = MonsterTemplate(MonsterAttackType::Ranged, 10, 1);
    struct Case {
        int level;
        Character* attacked;
        std::int32_t paid;  ///< 0: nothing announced.
    };
    const std::vector<Case> cases = {
        {0, &player, 10}, {4, &player, 10}, {5, &player, 20}, {9, &player, 20}, {5, &enemy, 0}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.level);
        rewards.clear();
        Monster& killed = SpawnLoose(monster, {1, 0, 2});
        StepFrames(1);
        killed.Initialize(test.level, MonsterAttackType::Ranged);
        killed.SetTargetCharacter(test.attacked);
        killed.GetHit(10);
        if (test.paid == 0) {
            EXPECT_TRUE(rewards.empty());
            continue;
        }
        ASSERT_EQ(rewards.size(), 1u);
        EXPECT_EQ(rewards[0].amount, test.paid);
        EXPECT_EQ(rewards[0].position, engine::Vec3(1, 0, 2));
        EXPECT_TRUE(rewards[0].world);
    }
}

TEST_F(MonsterRewardTest, TheCoinsOfAKilledEnemyMonsterAreCreditedAtOnce) {
    auto score = std::make_shared<GameFrame::ScoreData>();
    score->SetScore(100);
    engine::GameObject& counterObject = scene().CreateObject("Counter");
    counterObject.SetActive(false);  // wired before it listens
    counterObject.AddComponent<engine::ui::RectTransform>();
    auto& text = counterObject.AddComponent<engine::ui::Text>();
    // The fixture owns the channel; the counter only borrows it.
    counterObject.AddComponent<GameFrame::RewardFlyingCounterUpdater>(
        {.isGlobal = true,
         .playerData = score,
         .rewardFlyingEvents = {std::shared_ptr<GameFrame::RewardFlyingEvent>(
             std::shared_ptr<void>(), &rewardEvent)},
         .rewardTextCounter = &text});
    counterObject.SetActive(true);

    Character& player = MakeCharacter("Player", {0, 0, 0}, true);
    Monster& enemyMonster = SpawnLoose(MonsterTemplate(MonsterAttackType::Melee, 10, 1), {1, 0, 2});
    StepFrames(1);
    enemyMonster.SetTargetCharacter(&player);
    enemyMonster.GetHit(10);
    EXPECT_EQ(score->Score(), 110);
    EXPECT_EQ(score->LocalScore(), 10);
}

}  // namespace
