/*
 * Checks that a monster held in the hand is not lost when the game ends, be it by a kill or by a
 * regular quit. The real executable runs as a process that answers one command at a time, so the
 * test can stop it in the middle of a drag. The save file is then read straight from the folder,
 * without the game's help, and the order of its records tells the two endings apart.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"
#include "tests/support/GameProcess.h"

namespace {

using engine::Json;
using testing_support::GameProcess;

class DragSurvivalTest : public ::testing::Test {
  protected:
    DragSurvivalTest() : folder_(engine::DataFolder::MakeTemporary("mergelings-drag")) {}
    ~DragSurvivalTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    /// A first run (ranged on (0, 0), melee on (1, 0)), the ranged monster picked up and held.
    void PickUpTheRangedMonster(GameProcess& game) {
        // The ASSERT macros return from the function they stand in, which is why this helper
        // returns void and hands nothing back.
        ASSERT_TRUE(game.Send(R"({"cmd":"step","frames":5})")["ok"].get<bool>());
        ASSERT_EQ(game.Send(R"({"cmd":"state"})")["board"].size(), 2u);
        ASSERT_TRUE(game.Send(R"({"cmd":"pointer","action":"down","target":{"cell":[0,0]}})")["ok"]
                        .get<bool>());
        game.Send(R"({"cmd":"step","frames":3})");
        // The pointer is down and never released, so the monster stays in hand when the helper
        // returns. One record fewer on the board confirms the pick-up.
        const Json board = game.Send(R"({"cmd":"state"})")["board"];
        ASSERT_EQ(board.size(), 1u)
            << "the ranged monster is in hand, out of the board: " << board.dump();
    }

    /// The kinds and cells the save file holds, in its order.
    std::vector<std::string> SavedMonsters() const {
        const engine::FileRead file =
            engine::FileSystem::ReadRegular(folder_ / "Saves" / "Monsters.txt");
        const std::optional<Json> json = engine::json::Parse(file.text);
        // A missing file, broken JSON or an absent list gives an empty result, which then fails
        // the comparison in the test.
        std::vector<std::string> monsters;
        if (!json || !json->contains("_save")) {
            return monsters;
        }
        for (const Json& record : (*json)["_save"]) {
            // Each record becomes type@x,y, so 1@1,0 is a monster of type 1 on cell (1, 0).
            monsters.push_back(std::to_string(record["_monsterType"].get<int>()) + "@" +
                               std::to_string(record["_pointPos"]["x"].get<int>()) + "," +
                               std::to_string(record["_pointPos"]["y"].get<int>()));
        }
        return monsters;
    }

    std::filesystem::path folder_;
};

TEST_F(DragSurvivalTest, AProcessKilledWhileItHoldsAMonsterKeepsItInTheSaveFile) {
    GameProcess game(folder_, 5);
    PickUpTheRangedMonster(game);

    // A killed process can write nothing more, so what the file holds now was there while the
    // monster was in hand. The unchanged order shows that the pick-up did not take its record out.
    game.Kill();

    EXPECT_EQ(SavedMonsters(), (std::vector<std::string>{"0@0,0", "1@1,0"}));
}

TEST_F(DragSurvivalTest, QuittingWhileHoldingAMonsterPutsItBackOnItsCell) {
    GameProcess game(folder_, 5);
    PickUpTheRangedMonster(game);

    EXPECT_EQ(game.Quit(), 0);

    // Put back on its old cell at the quit: the last record now.
    EXPECT_EQ(SavedMonsters(), (std::vector<std::string>{"1@1,0", "0@0,0"}));
}

}  // namespace
