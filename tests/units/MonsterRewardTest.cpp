/*
 * Checks what killing an enemy monster pays and that the coins reach the player's score. The
 * fixture subscribes to a reward channel and stores each announcement, so a test can land a fatal
 * hit and then read amount, place and the world flag. The first test uses the catalogue's own
 * monsters and the channel of the frame assets; the second wires a counter to the fixture's
 * channel and follows the coins into a score object. Both give the monster its target character
 * before the fatal hit, because the payment depends on whom it was fighting.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/MonsterData.h"
#include "catalogue/MonsterPoolScrObj.h"
#include "content/board/BoardAssets.h"
#include "content/frame/FrameAssets.h"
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

// One announcement, copied out so that it can still be read after the channel's call has returned.
struct Reward {
    engine::Vec3 position;
    std::int32_t amount;
    bool world;
};

class MonsterRewardTest : public fight_testing::FightFixture {
  protected:
    /// Records every announcement of the channel.
    void Record(GameFrame::RewardFlyingEvent& channel) {
        channel.OnRewardFlying.Add(static_cast<const void*>(this), "record",
                                   [this](const engine::Vec3& at, std::int32_t amount, bool world) {
                                       rewards.push_back({at, amount, world});
                                   });
    }
    /// The catalogue's own template of that kind and level, as the board and the levels use it.
    engine::TemplatePtr CatalogueMonster(MonsterAttackType kind, int level) {
        const MergeSystem::MonsterData* data = nullptr;
        // A failed EXPECT does not leave the function, so data may still be null below. The null
        // template answered then ends the test at the caller's ASSERT_NE.
        EXPECT_TRUE(
            content::BoardAssets::Of(scene()).MonsterPool()->TryGetMonsterData(kind, level, data));
        return data ? data->Monster() : nullptr;
    }

    std::vector<Reward> rewards;
};

TEST_F(MonsterRewardTest, ArmyAndEnemyCopiesKeepTheirLevelAndAKilledEnemyMonsterPaysByIt) {
    Record(*content::FrameAssets::Of(scene()).rewardFlyingEvent);
    Character& player = MakeCharacter("Player", {0, 0, 0}, true);
    Character& enemy = MakeCharacter("Enemy", {30, 0, 0});
    struct Case {
        MonsterAttackType kind;
        int level;
        std::int32_t paid;
    };
    // Levels 4 and 5 sit on either side of the step in pay, 10 below it and 20 above, and levels 0
    // and 9 test further out. Both kinds must give the same amounts.
    const std::vector<Case> cases = {
        {MonsterAttackType::Ranged, 0, 10}, {MonsterAttackType::Ranged, 4, 10},
        {MonsterAttackType::Ranged, 5, 20}, {MonsterAttackType::Ranged, 9, 20},
        {MonsterAttackType::Melee, 0, 10},  {MonsterAttackType::Melee, 4, 10},
        {MonsterAttackType::Melee, 5, 20},  {MonsterAttackType::Melee, 9, 20}};
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(MergeSystem::MonsterAttackTypeName(test.kind)) + " " +
                     std::to_string(test.level));
        const engine::TemplatePtr source = CatalogueMonster(test.kind, test.level);
        ASSERT_NE(source, nullptr);
        // The player's army copies the board's live monsters; an enemy's copies the templates.
        Monster& onBoard = SpawnLoose(source, {0, 0, 0});
        player.SetupMonsters(std::vector<Monster*>{&onBoard});
        enemy.SetupMonsters(std::vector<engine::TemplatePtr>{source});
        Monster& ally = Member(player, 0);
        Monster& foe = Member(enemy, 0);
        for (const Monster* copy : {&ally, &foe}) {
            EXPECT_EQ(copy->Level(), test.level);
            EXPECT_EQ(copy->MonsterType(), test.kind);
        }
        // Drops what earlier cases announced, so that the size check below counts this case's
        // kills alone.
        rewards.clear();
        ally.SetTargetCharacter(&enemy);
        ally.GetHit(1e6f);
        EXPECT_TRUE(rewards.empty()) << "the player's own monster pays nothing";
        // Moved off the origin so that the announced position can be told from a default one.
        foe.transform().SetPosition({1, 0, 2});
        foe.SetTargetCharacter(&player);
        foe.GetHit(1e6f);
        // An ASSERT, because the lines after it index the first element.
        ASSERT_EQ(rewards.size(), 1u);
        EXPECT_EQ(rewards[0].amount, test.paid);
        EXPECT_EQ(rewards[0].position, engine::Vec3(1, 0, 2));
        EXPECT_TRUE(rewards[0].world);
        // Each of the eight cases spawns one more loose monster; destroying it keeps them from
        // piling up in the scene.
        scene().Destroy(onBoard.gameObject());
    }
}

TEST_F(MonsterRewardTest, TheCoinsOfAKilledEnemyMonsterAreCreditedAtOnce) {
    auto score = std::make_shared<GameFrame::ScoreData>();
    // Starting at 100 separates the two totals checked at the end: Score() gives 100 + 10 = 110,
    // LocalScore() just the 10 earned.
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
    // Takes exactly the 10 health the template gives. No frame is stepped before the checks, so
    // the credit has to arrive within this call.
    enemyMonster.GetHit(10);
    EXPECT_EQ(score->Score(), 110);
    EXPECT_EQ(score->LocalScore(), 10);
}

}  // namespace
