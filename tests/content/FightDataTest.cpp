/*
 * Holds the fight settings to two kinds of rule. Some tests load the game's own content folder and
 * check that its levels can be played: clear starts, a first enemy weaker than the first board,
 * armies that grow, pickups within reach. The others write a small fight.json into a temporary
 * folder and pin how FightData::Load treats wrong types and merges a level's stage with the shared
 * settings. Monster strength comes from BoardData, looked up by kind and level, so a change to the
 * content alone can fail a test here.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/board/BoardData.h"
#include "content/fight/FightData.h"
#include "content/frame/FrameData.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace {

using content::FightData;

// Distance from the origin measured on the ground, with the height y left out: (3, 7, 4) gives 5.
// Passing the difference of two positions gives the ground distance between them.
float Flat(const engine::Vec3& point) {
    return std::hypot(point.x, point.z);
}

TEST(FightDataTest, NoFightStartsBeforeThePlayerMovesAndTheStartPathIsClear) {
    engine::Log::SetEcho(false);
    const FightData data = FightData::Load(content::FrameData::ContentFolder());
    // Two circles of the vision radius just touch when their centres are twice that radius apart,
    // so a start farther away than this keeps them separate.
    const float sight = 2.0f * data.character.visionRadius;
    const float start = Flat(data.player.position);
    // The ring's inner edge, less the half unit a spawn point may lie off its candidate.
    EXPECT_GT(data.driver.minEnemyOffset / 2.0f - 0.5f - start, sight);
    // Without this stop an empty level list would skip the loop and pass with nothing checked.
    ASSERT_FALSE(data.levels.empty());
    for (std::size_t i = 0; i < data.levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const FightData::Level& level = data.levels[i];
        const FightData::Stage& stage = level.stage;
        EXPECT_GT(stage.zone.startRadius - data.driver.minEnemyOffset, 0.0f);
        EXPECT_GT(stage.zone.startRadius, stage.zone.minRadius);
        EXPECT_FALSE(level.enemies.empty());
        if (level.isStartLevel) {
            EXPECT_GT(glm::length(level.startPosition - data.player.position), sight);
            EXPECT_LT(Flat(level.startPosition), stage.zone.startRadius);
        }
        // No obstacle stands on the player's start or on a start level's enemy.
        for (const FightData::Obstacle& rock : stage.arena.obstacles) {
            // Half the diagonal of the rock's footprint covers it however it is turned about the
            // vertical, and 1 is added as margin. A 3 by 4 rock gives 5 / 2 + 1 = 3.5.
            const float reach = glm::length(engine::Vec2(rock.size.x, rock.size.z)) / 2.0f + 1.0f;
            EXPECT_GT(Flat(rock.position - data.player.position), reach);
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
    // Addresses are compared, so this asks for the last entry itself. It holds for ten levels and
    // also for fewer, as LevelAt gives the last level for an index beyond the list.
    EXPECT_EQ(&data.LevelAt(9), &data.levels.back());  // every template has a fight
}

TEST(FightDataTest, AMalformedFileKeepsTheDefaults) {
    const std::filesystem::path folder = engine::DataFolder::MakeTemporary("mergelings-fight-data");
    // The stream is a temporary that dies at the end of this statement, which flushes and closes
    // the file before Load opens it. The entries are valid JSON of the wrong type: text for a
    // number, text for a list, a number for an object.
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

TEST(FightDataTest, ALevelsStageOverridesOnlyWhatItGives) {
    engine::Log::SetEcho(false);
    const std::filesystem::path folder = engine::DataFolder::MakeTemporary("mergelings-fight-data");
    std::ofstream(folder / "fight.json") << R"({
        "arena": {"floorSize": [40, 1, 40], "obstacles": [{"position": [5, 0, 5]}]},
        "zone": {"startRadius": 20, "speed": 0.5, "minRadius": 6},
        "coin": {"positions": [[1, 0, 1]]},
        "camera": {"position": [0, 12, -9], "eulerAngles": [50, 0, 0]},
        "levels": [
            {"enemies": [[{"kind": "Melee", "level": 1}]]},
            {"enemies": [[], []],
             "arena": {"obstacles": []},
             "zone": {"speed": 0.9},
             "coins": [[2, 0, 2], [3, 0, 3]],
             "hearts": [[4, 0, 4], "not a point"],
             "camera": {"position": [0, 20, -15]}}
        ]})";

    const FightData data = FightData::Load(folder);
    ASSERT_EQ(data.levels.size(), 2u);
    const FightData::Stage& plain = data.LevelAt(0).stage;
    EXPECT_EQ(plain.arena.floorSize, engine::Vec3(40, 1, 40));
    EXPECT_EQ(plain.arena.obstacles.size(), 1u);
    EXPECT_EQ(plain.zone.speed, 0.5f);
    EXPECT_EQ(plain.coins, std::vector<engine::Vec3>{engine::Vec3(1, 0, 1)});
    EXPECT_TRUE(plain.hearts.empty());
    EXPECT_EQ(plain.camera.position, engine::Vec3(0, 12, -9));

    const FightData::Stage& own = data.LevelAt(7).stage;  // beyond the list: the last level
    EXPECT_EQ(own.arena.floorSize, engine::Vec3(40, 1, 40));
    // A list that is given but empty still counts as given: it replaces the shared obstacle with
    // none, where a missing list would keep it.
    EXPECT_TRUE(own.arena.obstacles.empty());
    EXPECT_EQ(own.zone.speed, 0.9f);
    // The zone is merged value by value: speed 0.9 is the level's own, while startRadius keeps the
    // shared 20.
    EXPECT_EQ(own.zone.startRadius, 20.0f);
    EXPECT_EQ(own.coins.size(), 2u);
    // The entry that is not a point becomes the zero vector instead of being dropped, so two
    // entries in the file give two hearts.
    EXPECT_EQ(own.hearts, (std::vector<engine::Vec3>{{4, 0, 4}, {0, 0, 0}}));
    EXPECT_EQ(own.camera.position, engine::Vec3(0, 20, -15));
    EXPECT_EQ(own.camera.eulerAngles, engine::Vec3(50, 0, 0));
    std::filesystem::remove_all(folder);
}

TEST(FightDataTest, TheTenLevelsGrowFromOneStandingEnemyToACrowdOnPlayableStages) {
    engine::Log::SetEcho(false);
    const FightData data = FightData::Load(content::FrameData::ContentFolder());
    const content::BoardData board = content::BoardData::Load(content::FrameData::ContentFolder());
    ASSERT_EQ(data.levels.size(), 10u);
    EXPECT_TRUE(data.levels.front().isStartLevel);
    EXPECT_EQ(data.levels.front().enemies.size(), 1u);
    EXPECT_GE(data.levels.back().enemies.size(), 12u);
    std::size_t enemies = 0;
    float health = 0;
    for (std::size_t i = 0; i < data.levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const FightData::Level& level = data.levels[i];
        // Each level brings at least as many enemies, and more health to beat in all.
        float levelHealth = 0;
        for (const auto& army : level.enemies) {
            EXPECT_FALSE(army.empty());
            for (const FightData::ArmyMonster& monster : army) {
                const auto& kind = board.monsters.kinds[static_cast<std::size_t>(monster.kind)];
                levelHealth += kind.levels[static_cast<std::size_t>(monster.level)].health;
            }
        }
        EXPECT_GE(level.enemies.size(), enemies);
        EXPECT_GT(levelHealth, health);
        enemies = level.enemies.size();
        health = levelHealth;

        const FightData::Stage& stage = level.stage;
        EXPECT_GE(stage.arena.floorSize.x, 2 * stage.zone.startRadius);
        EXPECT_GE(stage.arena.floorSize.z, 2 * stage.zone.startRadius);
        EXPECT_FALSE(stage.coins.empty());
        std::vector<engine::Vec3> pickups = stage.coins;
        pickups.insert(pickups.end(), stage.hearts.begin(), stage.hearts.end());
        for (const engine::Vec3& pickup : pickups) {
            EXPECT_LT(std::hypot(pickup.x, pickup.z), stage.zone.startRadius - 2);
            for (const FightData::Obstacle& rock : stage.arena.obstacles) {
                // Half the diagonal of a footprint is at most about 0.71 of its longer side, so
                // 0.75 covers the rock at any turn about the vertical. A 4 by 2 rock gives 0.75 *
                // 4 + 1 = 4.
                const float reach = 0.75f * std::max(rock.size.x, rock.size.z) + 1.0f;
                EXPECT_GT(std::hypot(pickup.x - rock.position.x, pickup.z - rock.position.z), reach)
                    << "a pickup inside an obstacle";
            }
        }
    }
}

}  // namespace
