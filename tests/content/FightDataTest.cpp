#include <cmath>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "content/BoardData.h"
#include "content/FightData.h"
#include "content/FrameData.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace {

using content::FightData;

float Flat(const engine::Vec3& point) {
    return std::hypot(point.x, point.z);
}

TEST(FightDataTest, NoFightStartsBeforeThePlayerMovesAndTheStartPathIsClear) {
    engine::Log::SetEcho(false);
    const FightData data = FightData::Load(content::FrameData::ContentFolder());
    const float sight = 2.0f * data.character.visionRadius;
    const float start = Flat(data.player.position);
    // The ring's inner edge, less the half unit a spawn point may lie off its candidate.
    EXPECT_GT(data.driver.minEnemyOffset / 2.0f - 0.5f - start, sight);
    EXPECT_GT(data.zone.startRadius - data.driver.minEnemyOffset, 0.0f);
    EXPECT_GT(data.zone.startRadius, data.zone.minRadius);
    ASSERT_FALSE(data.levels.empty());
    for (const FightData::Level& level : data.levels) {
        EXPECT_FALSE(level.enemies.empty());
        if (level.isStartLevel) {
            EXPECT_GT(glm::length(level.startPosition - data.player.position), sight);
            EXPECT_LT(Flat(level.startPosition), data.zone.startRadius);
        }
    }
    // No obstacle stands on the player's start or on a start level's enemy.
    for (const FightData::Obstacle& rock : data.arena.obstacles) {
        const float reach = glm::length(engine::Vec2(rock.size.x, rock.size.z)) / 2.0f + 1.0f;
        EXPECT_GT(Flat(rock.position - data.player.position), reach);
        for (const FightData::Level& level : data.levels) {
            if (level.isStartLevel) {
                EXPECT_GT(Flat(rock.position - level.startPosition), reach);
            }
        }
    }
}

TEST(FightDataTest, TheFirstLevelIsAStartLevelWithOneEnemyTheFirstBoardCanBeat) {
    const FightData data = FightData::Load(content::FrameData::ContentFolder());
    const content::BoardData board = content::BoardData::Load(content::FrameData::ContentFolder());
    const FightData::Level& first = data.LevelAt(0);
    EXPECT_TRUE(first.isStartLevel);
    ASSERT_EQ(first.enemies.size(), 1u);
    // The first board after one merge: a level-1 monster of the first kind and a level-0 one
    // of the second; the enemy's army is weaker in health and in damage.
    float enemyHealth = 0;
    float enemyDamage = 0;
    for (const FightData::ArmyMonster& monster : first.enemies.front()) {
        const auto& kind = board.monsters.kinds[static_cast<std::size_t>(monster.kind)];
        enemyHealth += kind.levels[static_cast<std::size_t>(monster.level)].health;
        enemyDamage += kind.levels[static_cast<std::size_t>(monster.level)].damage;
    }
    const auto& kinds = board.monsters.kinds;
    EXPECT_LT(enemyHealth, kinds[0].levels[1].health + kinds[1].levels[0].health);
    EXPECT_LT(enemyDamage, kinds[0].levels[1].damage + kinds[1].levels[0].damage);
    EXPECT_EQ(&data.LevelAt(9), &data.levels.back());  // every template has a fight
}

TEST(FightDataTest, AMalformedFileKeepsTheDefaults) {
    const std::filesystem::path folder = engine::DataFolder::MakeTemporary("mergelings-fight-data");
    std::ofstream(folder / "fight.json")
        << R"({"zone": {"startRadius": "wide"}, "levels": [{"enemies": "none"}], "coin": 3})";
    const FightData data = FightData::Load(folder);
    const FightData defaults = FightData::Defaults();
    EXPECT_EQ(data.zone.startRadius, defaults.zone.startRadius);
    ASSERT_EQ(data.levels.size(), 1u);
    EXPECT_TRUE(data.levels.front().enemies.empty());
    EXPECT_EQ(data.coin.value, defaults.coin.value);
    std::filesystem::remove_all(folder);
}

}  // namespace
