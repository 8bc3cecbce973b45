/*
 * Plays the board in the real executable, with a prepared list of JSON commands as its standard
 * input and one JSON answer per output line. Because all commands are written before the process
 * starts, a test cannot react to an answer; it picks out the answers it needs by their position
 * afterwards. Each call of Run is a whole process on the fixture's folder, so two calls in a row
 * show what was saved in between.
 */
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Json.h"
#include "tests/support/GameProcess.h"

namespace {

using engine::Json;

/// Plays the real executable headless through the automation driver on a fresh data folder.
class BoardPlayDriverTest : public ::testing::Test {
  protected:
    BoardPlayDriverTest() : folder_(engine::DataFolder::MakeTemporary("mergelings-board-driver")) {}
    ~BoardPlayDriverTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    /// Runs the commands, one a line, and returns one parsed answer per line.
    std::vector<Json> Run(const std::vector<std::string>& commands) {
        // The script is written anew by each call, while the saves in the same folder stay for the
        // next process.
        const std::filesystem::path script = folder_ / "input.txt";
        std::string input;
        for (const std::string& command : commands) {
            input += command + "\n";
        }
        std::FILE* file = std::fopen(script.c_str(), "w");
        std::fputs(input.c_str(), file);
        std::fclose(file);
        const std::string arguments = "--headless --script --seed 5 --data-dir " +
                                      folder_.string() + " < " + script.string() + " 2>/dev/null";
        const testing_support::GameOutput output = testing_support::RunGame(arguments);
        std::vector<Json> answers;
        for (const std::string& line : output.lines) {
            // A line that is not JSON becomes a null value instead of being skipped, so the
            // answers keep their positions and the bad one fails its check.
            answers.push_back(engine::json::Parse(line).value_or(Json()));
        }
        status_ = output.status;
        return answers;
    }

    // Builds a board entry as the state reports it. Entries are compared as whole objects, so
    // kind, level and both coordinates must match.
    static Json Record(const char* kind, int level, int x, int z) {
        return Json{{"kind", kind}, {"level", level}, {"x", x}, {"z", z}};
    }

    int status_ = -1;

  private:
    std::filesystem::path folder_;
};

TEST_F(BoardPlayDriverTest, AFreshBoardBuysMergesAndReportsItself) {
    // The answers are found by the command's position, counted from zero: 1 is the fresh state, 3
    // follows the purchase, 6 the merge and 8 the closed panel. A command added in between shifts
    // these numbers.
    const std::vector<Json> answers = Run({
        R"({"cmd":"step","frames":5})",
        R"({"cmd":"state"})",
        R"({"cmd":"tap","name":"RangedShopButton"})",
        R"({"cmd":"state"})",
        R"({"cmd":"drag","from":{"cell":[0,1]},"to":{"cell":[0,0]}})",
        R"({"cmd":"step","seconds":1.1})",
        R"({"cmd":"state"})",
        R"({"cmd":"tap","name":"NewMonsterPanel"})",
        R"({"cmd":"state"})",
    });
    EXPECT_EQ(status_, 0);
    ASSERT_EQ(answers.size(), 9u);
    for (const Json& answer : answers) {
        EXPECT_EQ(answer["ok"], true) << answer.dump();
    }

    // A first run: the starting army, the starting coins and the tutorial's shop finger.
    const Json& fresh = answers[1];
    EXPECT_EQ(fresh["coins"], 100);
    EXPECT_EQ(fresh["board"], Json::array({Record("Ranged", 0, 0, 0), Record("Melee", 0, 1, 0)}));
    // Busy cells are [x, z] pairs, sorted by x and then z, unlike the board's records, whose order
    // depends on how they came about.
    EXPECT_EQ(fresh["busyCells"], Json::parse("[[0,0],[1,0]]"));
    ASSERT_TRUE(fresh["shop"].is_array());
    ASSERT_EQ(fresh["shop"].size(), 2u);
    EXPECT_EQ(fresh["shop"][0]["name"], "RangedShopButton");
    EXPECT_EQ(fresh["shop"][0]["affordable"], true);
    EXPECT_EQ(fresh["shop"][0]["visible"], true);
    EXPECT_EQ(fresh["shop"][1]["visible"], false) << "hidden by the tutorial until a merge";
    EXPECT_EQ(fresh["newMonsterPanel"]["shown"], false);
    EXPECT_EQ(fresh["tutorial"]["finger"], "shop");

    // The purchase lands on the first free cell, x outer and z inner.
    const Json& bought = answers[3];
    EXPECT_EQ(answers[2]["hit"]["name"], "RangedShopButton");
    // The price is taken from the state after the purchase, so this holds only as long as buying
    // leaves the price as it was.
    EXPECT_EQ(bought["coins"], 100 - bought["shop"][0]["price"].get<int>());
    // A new monster is added at the end of the list.
    EXPECT_EQ(bought["board"].back(), Record("Ranged", 0, 0, 1));
    EXPECT_EQ(bought["busyCells"], Json::parse("[[0,0],[0,1],[1,0]]"));
    EXPECT_EQ(bought["sounds"], Json::array({"PlayByMonster"}));
    EXPECT_EQ(bought["tutorial"]["finger"], "merge");

    // The drag onto the equal monster merges them; the new level is presented a second later.
    const Json& merged = answers[6];
    // The merge removes both level 0 records and adds one of level 1 on the target cell, which is
    // why the ranged monster now comes after the melee one.
    EXPECT_EQ(merged["board"], Json::array({Record("Melee", 0, 1, 0), Record("Ranged", 1, 0, 0)}));
    EXPECT_EQ(merged["busyCells"], Json::parse("[[0,0],[1,0]]"));
    // The purchase sound from the previous state is gone, so the list does not pile up over the
    // whole run.
    EXPECT_EQ(merged["sounds"], Json::array({"PlayMerge", "PlayNewMonster"}));
    EXPECT_EQ(merged["haptics"], Json::array({"heavy"}));
    EXPECT_EQ(merged["newMonsterPanel"]["shown"], true);
    // Levels count from zero in the records but from one on the screen: level 1 is shown as 2.
    EXPECT_EQ(merged["newMonsterPanel"]["levelText"], "Level 2");
    EXPECT_TRUE(merged["newMonsterPanel"]["name"].is_string());
    EXPECT_EQ(merged["tutorial"]["finger"], "start");
    EXPECT_EQ(merged["shop"][1]["visible"], true);

    // A tap on the panel closes it.
    EXPECT_EQ(answers[8]["newMonsterPanel"]["shown"], false);
    EXPECT_EQ(answers[8]["newMonsterPanel"]["name"], nullptr);
}

TEST_F(BoardPlayDriverTest, ALaterRunRestoresTheSavedBoardWithoutTheStartingArmy) {
    // The first process only touches the hidden melee button and quits. The starting army has to
    // reach the folder even though nothing was bought or merged.
    Run({R"({"cmd":"step","frames":3})", R"({"cmd":"tap","name":"MeleeShopButton"})",
         R"({"cmd":"quit"})"});
    // A second process on the same folder. Two records mean that the saved army was loaded and no
    // second starting army was added to it.
    const std::vector<Json> answers = Run({R"({"cmd":"step","frames":3})", R"({"cmd":"state"})"});
    ASSERT_EQ(answers.size(), 2u);
    const Json& state = answers[1];
    // The melee button was hidden by the tutorial: the tap reached no shop.
    EXPECT_EQ(state["board"], Json::array({Record("Ranged", 0, 0, 0), Record("Melee", 0, 1, 0)}));
    EXPECT_EQ(state["busyCells"], Json::parse("[[0,0],[1,0]]"));
    // Still the full starting amount, so the tap in the first run bought nothing.
    EXPECT_EQ(state["coins"], 100);
    EXPECT_EQ(state["tutorial"]["finger"], nullptr);
    EXPECT_EQ(state["shop"][1]["visible"], true);
}

}  // namespace
