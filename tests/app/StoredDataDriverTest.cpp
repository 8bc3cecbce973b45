/*
 * Runs the real executable on a folder with damaged or unwritable files and judges it by its
 * answers, its exit status, its log and the files it leaves. A test first puts files in place,
 * then calls Run, which feeds the commands through input.txt on standard input and sends standard
 * error to log.txt in the same folder. LogLinesWith reads that log, so it is useful only after
 * Run.
 */
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"
#include "tests/support/GameProcess.h"

namespace {

using engine::Json;

/// The exit status of a headless run that ends with progress not on disk.
constexpr int kProgressNotSavedStatus = 3;

/// The real executable, headless, on a data folder the test prepares; its log is kept.
class StoredDataDriverTest : public ::testing::Test {
  protected:
    StoredDataDriverTest() : folder_(engine::DataFolder::MakeTemporary("mergelings-stored")) {
        std::filesystem::create_directories(folder_ / "Saves");
    }
    ~StoredDataDriverTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    void Put(const std::string& name, const std::string& text) const {
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }

    /// Runs the commands; answers their parsed answers, one a line.
    std::vector<Json> Run(const std::vector<std::string>& commands, int expectedStatus = 0) {
        const std::filesystem::path script = folder_ / "input.txt";
        std::string input;
        for (const std::string& command : commands) {
            input += command + "\n";
        }
        Put("input.txt", input);
        // The redirections are part of the command text and the paths stand in it unquoted, so the
        // folder's path must hold no spaces. Each run starts log.txt anew, so the counts cover the
        // last run only.
        const std::string arguments = "--headless --script --seed 5 --data-dir " +
                                      folder_.string() + " < " + script.string() + " 2>" +
                                      (folder_ / "log.txt").string();
        const testing_support::GameOutput output = testing_support::RunGame(arguments);
        std::vector<Json> answers;
        for (const std::string& line : output.lines) {
            // A line that doesn't parse becomes a null value rather than being dropped, so
            // answers[1] stays the answer to the second command.
            answers.push_back(engine::json::Parse(line).value_or(Json()));
        }
        // EXPECT rather than ASSERT, since ASSERT returns void and can't be used in a function
        // that answers a value.
        EXPECT_TRUE(WIFEXITED(output.status));
        EXPECT_EQ(WEXITSTATUS(output.status), expectedStatus);
        return answers;
    }

    /// The lines of the game's log that contain text.
    int LogLinesWith(const std::string& text) const {
        std::ifstream log(folder_ / "log.txt");
        int count = 0;
        for (std::string line; std::getline(log, line);) {
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    std::filesystem::path folder_;
};

TEST_F(StoredDataDriverTest, ABrokenSettingsFileWithAGoodLastCopyKeepsTheCoinsAndTheLevel) {
    Put("settings.json", "{\"Score\": 9");
    Put("settings.last-good.json", R"({"Score": 345, "Level": 2})");
    Put("Saves/Monsters.txt", R"({"_save": []})");

    const std::vector<Json> answers = Run({R"({"cmd":"step","frames":2})", R"({"cmd":"state"})"});

    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1]["coins"], 345);
    EXPECT_EQ(answers[1]["levelIndex"], 2);
    EXPECT_EQ(engine::FileSystem::ReadRegular(folder_ / "settings.broken.json").text,
              "{\"Score\": 9");
}

TEST_F(StoredDataDriverTest, AnOddSaveKeepsItsUnplaceableRecordsAside) {
    // Only the first record can be placed. Type 7 and level 12 are refused for their values, while
    // the last has a usable type and level but names the cell (0, 0) that the first already holds;
    // 4 records thus give 1 on the board and 3 in the dropped file, in their old order.
    Put("Saves/Monsters.txt", R"({"_save": [
        {"_monsterType": 0, "_level": 1, "_pointPos": {"x": 0, "y": 0}},
        {"_monsterType": 7, "_level": 1, "_pointPos": {"x": 1, "y": 0}},
        {"_monsterType": 1, "_level": 12, "_pointPos": {"x": 2, "y": 0}},
        {"_monsterType": 1, "_level": 3, "_pointPos": {"x": 0, "y": 0}}
    ]})");

    const std::vector<Json> answers = Run({R"({"cmd":"step","frames":2})", R"({"cmd":"state"})"});

    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1]["board"].size(), 1u);
    const std::optional<Json> kept = engine::json::Parse(
        engine::FileSystem::ReadRegular(folder_ / "Saves" / "Monsters.dropped.txt").text);
    ASSERT_TRUE(kept.has_value());
    ASSERT_EQ((*kept)["_save"].size(), 3u);
    EXPECT_EQ((*kept)["_save"][0]["_monsterType"], 7);
    EXPECT_EQ((*kept)["_save"][2]["_level"], 3);
    EXPECT_EQ(LogLinesWith("kept aside in"), 1);
}

TEST_F(StoredDataDriverTest, AFolderThatTakesNoWritesCostsAHandfulOfLogLines) {
    // Nothing can be put where either file writes its temporary copy, as on a read-only disk.
    std::filesystem::create_directory(folder_ / "settings.json.tmp");
    // A directory under the temporary name stops the write whatever the user's rights, while
    // read-only permissions wouldn't stop root.
    std::filesystem::create_directory(folder_ / "Saves" / "Monsters.txt.tmp");

    const std::vector<Json> answers = Run(
        {R"({"cmd":"step","frames":600})", R"({"cmd":"tap","target":{"name":"RangedShopButton"}})",
         R"({"cmd":"step","frames":600})", R"({"cmd":"state"})"},
        kProgressNotSavedStatus);

    ASSERT_EQ(answers.size(), 4u);
    // The two monsters of a first run and the one bought at the shop button.
    EXPECT_EQ(answers[3]["board"].size(), 3u) << "the game goes on in memory";
    EXPECT_GE(LogLinesWith("Cannot write"), 1);
    // Two files can fail, so two lines at most, though the run steps 1200 frames.
    EXPECT_LE(LogLinesWith("Cannot write"), 2) << "once per file and cause";
    EXPECT_EQ(LogLinesWith("lost now that the game ends"), 1) << "the quit says so";
}

}  // namespace
