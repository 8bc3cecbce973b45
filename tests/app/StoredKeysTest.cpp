/*
 * Checks the stored format from both directions against the running executable. One test lets the
 * game play and compares the keys of the files it wrote with literal sets; the other writes such
 * files by hand and asks the game, through a script, what it made of them. Put and Read handle the
 * JSON files in the test's folder, and Run starts the game on that same folder, so files have to
 * be put before it and read after it.
 */
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Json.h"
#include "tests/support/GameProcess.h"

namespace {

using engine::Json;

/// The names under which the real game keeps what a player owns, written out here as literals:
/// a key misspelt in the code would leave every stored player without coins, level or board
/// after an update, and no test that reads the code's own constants could see it.
class StoredKeysTest : public ::testing::Test {
  protected:
    StoredKeysTest() : folder_(engine::DataFolder::MakeTemporary("mergelings-stored-keys")) {
        std::filesystem::create_directories(folder_ / "Saves");
    }
    ~StoredKeysTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    void Put(const std::string& name, const Json& document) const {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the game starts.
        std::ofstream(folder_ / name, std::ios::binary) << document.dump();
    }
    Json Read(const std::string& name) const {
        std::ifstream file(folder_ / name, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        // Text that doesn't parse becomes a null value, for which Keys answers an empty set; the
        // comparison of keys then fails with a readable difference instead of an exception.
        return engine::json::Parse(text.str()).value_or(Json());
    }
    static std::set<std::string> Keys(const Json& object) {
        std::set<std::string> keys;
        if (object.is_object()) {
            for (const auto& [key, value] : object.items()) {
                keys.insert(key);
            }
        }
        return keys;
    }
    testing_support::GameOutput Run(const std::string& arguments) const {
        return testing_support::RunGame("--headless --seed 1 --data-dir " + folder_.string() + " " +
                                        arguments + " 2>/dev/null");
    }

    std::filesystem::path folder_;
};

TEST_F(StoredKeysTest, PlayedLevelsAreStoredUnderTheGamesKeysAndSaveMembers) {
    const testing_support::GameOutput output = Run("--autoplay 3");
    ASSERT_EQ(output.status, 0);
    ASSERT_GE(output.lines.size(), 3u);
    std::smatch coins;
    // The third line belongs to the last of the three levels. It is a named string because the
    // match holds iterators into it: from "coins 100 -> 250" coins[1] is 250.
    const std::string& lastLevel = output.lines[2];
    ASSERT_TRUE(std::regex_search(lastLevel, coins, std::regex("coins [0-9]+ -> ([0-9]+)")))
        << lastLevel;

    const Json settings = Read("settings.json");
    // The whole set is compared, so an added key fails as a lost one does, and a new value stored
    // by such a run has to be listed here too.
    EXPECT_EQ(Keys(settings), (std::set<std::string>{
                                  "Level", "OpenedMeleeLevelIndex", "OpenedRangedLevelIndex",
                                  "RewardIndex", "RewardIsUnlocked", "RewardStepUnlock", "Score"}));
    for (const auto& [key, value] : settings.items()) {
        EXPECT_TRUE(value.is_number_integer()) << key;
    }
    ASSERT_TRUE(settings.contains("Score"));
    EXPECT_EQ(std::to_string(settings["Score"].get<std::int64_t>()), coins[1].str());

    const Json save = Read("Saves/Monsters.txt");
    EXPECT_EQ(Keys(save), (std::set<std::string>{"_save"}));
    ASSERT_TRUE(save.contains("_save") && save["_save"].is_array());
    ASSERT_FALSE(save["_save"].empty());
    for (const Json& record : save["_save"]) {
        EXPECT_EQ(Keys(record), (std::set<std::string>{"_level", "_monsterType", "_pointPos"}));
        EXPECT_EQ(Keys(record.value("_pointPos", Json::object())),
                  (std::set<std::string>{"x", "y"}));
    }
}

TEST_F(StoredKeysTest, AStoredPlayerIsReadBackFromTheSameKeys) {
    // LevelRandomMode isn't among the keys expected after three played levels; here it is set to 1
    // for the caption check at the end.
    Put("settings.json", Json{{"Score", 777},
                              {"Level", 2},
                              {"LevelRandomMode", 1},
                              {"OpenedMeleeLevelIndex", 4},
                              {"OpenedRangedLevelIndex", 3},
                              {"RewardIndex", 1},
                              {"RewardStepUnlock", 2},
                              {"RewardIsUnlocked", 0},
                              {"AllRewardIsUnlocked", 1}});
    Put("Saves/Monsters.txt",
        Json{{"_save",
              Json::array({Json{
                  {"_monsterType", 1}, {"_level", 3}, {"_pointPos", Json{{"x", 2}, {"y", 1}}}}})}});
    const std::filesystem::path script = folder_ / "input.txt";
    std::ofstream(script) << R"({"cmd":"step","frames":5})"
                             "\n"
                          << R"({"cmd":"state"})"
                             "\n"
                          << R"({"cmd":"find","name":"LevelText"})"
                             "\n";
    const testing_support::GameOutput output = Run("--script < " + script.string());
    ASSERT_EQ(output.status, 0);
    ASSERT_EQ(output.lines.size(), 3u);
    const Json state = engine::json::Parse(output.lines[1]).value_or(Json());
    const Json caption = engine::json::Parse(output.lines[2]).value_or(Json());

    // The defaults differ from the expected values, so a missing key fails the check: -1 can't
    // pass for 777 or 2.
    EXPECT_EQ(state.value("coins", -1), 777);
    EXPECT_EQ(state.value("levelIndex", -1), 2);
    // The stored _monsterType 1 comes back as Melee, and the stored y is the state's z.
    EXPECT_EQ(state.value("board", Json()),
              Json::array({Json{{"kind", "Melee"}, {"level", 3}, {"x", 2}, {"z", 1}}}));
    // In random mode the main page shows no level number.
    EXPECT_EQ(caption.value("text", std::string("missing")), "");
}

}  // namespace
