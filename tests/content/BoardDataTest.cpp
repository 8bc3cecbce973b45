/*
 * Checks the loading of the board's data from JSON files. The first test reads the game's own
 * content and holds it to rules of balance and shape, so an edit to those files can fail it. The
 * second loads damaged files from a temporary folder and compares the result with the built-in
 * defaults.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "catalogue/MonsterData.h"
#include "content/board/BoardData.h"
#include "content/frame/FrameData.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace {

using content::BoardData;
using MergeSystem::MonsterAttackType;

TEST(BoardDataTest, TheCatalogueHasTenLevelsOfEachKindAndEveryMergeIsWorthIt) {
    engine::Log::SetEcho(false);
    const BoardData data = BoardData::Load(content::FrameData::ContentFolder());

    // Fatal, because the next lines index both kinds.
    ASSERT_EQ(data.monsters.kinds.size(), 2u);
    EXPECT_EQ(data.monsters.kinds[0].kind, MonsterAttackType::Ranged);
    EXPECT_EQ(data.monsters.kinds[1].kind, MonsterAttackType::Melee);
    for (const BoardData::MonsterKind& kind : data.monsters.kinds) {
        SCOPED_TRACE(MergeSystem::MonsterAttackTypeName(kind.kind));
        // Levels count from 0, so a highest level of 9 means ten entries.
        ASSERT_EQ(static_cast<int>(kind.levels.size()),
                  MergeSystem::MonsterData::GetMaxLevelOfType(kind.kind) + 1);
        for (std::size_t level = 0; level < kind.levels.size(); ++level) {
            EXPECT_FALSE(kind.levels[level].name.empty()) << level;
            if (level > 0) {
                // One merged monster is at least as strong as the two it was made of.
                EXPECT_GE(kind.levels[level].health, 2 * kind.levels[level - 1].health) << level;
                EXPECT_GE(kind.levels[level].damage, 2 * kind.levels[level - 1].damage) << level;
            }
        }
    }
    ASSERT_EQ(data.shop.size(), 2u);
    EXPECT_EQ(data.shop[0].kind, MonsterAttackType::Ranged);
    EXPECT_EQ(data.shop[1].kind, MonsterAttackType::Melee);
    EXPECT_EQ(data.startCoins, 100);
    EXPECT_EQ(data.startLevel, 0);
    EXPECT_GE(data.grid.xCount, 2) << "the starting army stands side by side along x";
}

TEST(BoardDataTest, MissingOrMalformedFilesKeepTheDefaults) {
    engine::Log::SetEcho(false);
    const std::filesystem::path folder = engine::DataFolder::MakeTemporary("mergelings-board-data");
    // Each temporary stream closes at the end of its statement, so both files are complete before
    // Load reads them.
    std::ofstream(folder / "monsters.json") << "{ not json";
    // Four different faults: a wrong type, a number above its range, a shop entry without a name
    // and a negative amount.
    std::ofstream(folder / "board.json")
        << R"({"grid": {"xCount": "five", "zCount": 99}, "shop": [{"label": "no name"}],
               "startArmy": {"coins": -5}})";

    const BoardData data = BoardData::Load(folder);
    const BoardData defaults = BoardData::Defaults();

    EXPECT_EQ(data.monsters.kinds.size(), defaults.monsters.kinds.size());
    EXPECT_EQ(data.monsters.kinds[1].levels.size(), 10u);
    // Fields are judged one by one: the text in xCount falls back to the default, while 99 in
    // zCount is a number and is cut to 10.
    EXPECT_EQ(data.grid.xCount, defaults.grid.xCount);
    EXPECT_EQ(data.grid.zCount, 10) << "clamped into range";
    EXPECT_EQ(data.shop.size(), defaults.shop.size()) << "an entry without a name is dropped";
    // The amount of -5 is raised to the lowest value, 0.
    EXPECT_EQ(data.startCoins, 0);
    std::filesystem::remove_all(folder);
}

}  // namespace
