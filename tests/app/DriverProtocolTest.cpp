/*
 * Tests the script protocol from outside the game's process: the commands are written to a file,
 * the game runs with that file as standard input, and its output lines are matched to the commands
 * by position. RunScript does the process work and Answer turns one output line into JSON. Since
 * answers are found by index, each test first asserts the line count, so a missing answer ends the
 * test instead of reading past the vector's end.
 */
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Json.h"
#include "tests/support/GameProcess.h"

namespace {

// Runs the real executable headless with the given standard input; returns its output lines.
std::vector<std::string> RunScript(const std::string& input, int& status) {
    const std::filesystem::path folder = engine::DataFolder::MakeTemporary("mergelings-driver");
    const std::filesystem::path script = folder / "input.txt";
    {
        std::FILE* file = std::fopen(script.c_str(), "w");
        std::fputs(input.c_str(), file);
        // Closing flushes the text, so the whole script is in the file before the game starts to
        // read it.
        std::fclose(file);
    }
    // Standard error is discarded, which keeps anything written there out of the answers that are
    // counted below.
    testing_support::GameOutput output =
        testing_support::RunGame("--headless --script --seed 3 --data-dir " + folder.string() +
                                 " < " + script.string() + " 2>/dev/null");
    status = output.status;
    std::filesystem::remove_all(folder);
    // The vector is a member of a local object, so without the move it would be copied.
    return std::move(output.lines);
}

// A line that does not parse gives a default Json, so the comparison on it fails in the calling
// test.
engine::Json Answer(const std::string& line) {
    return engine::json::Parse(line).value_or(engine::Json());
}

TEST(DriverProtocolTest, EveryLineGetsOneAnswerAndBadInputDoesNotEndTheRun) {
    int status = -1;
    const std::vector<std::string> lines = RunScript(
        "{\"cmd\":\"step\",\"frames\":3}\n{\"cmd\":\"nope\"}\nnot json\n{\"cmd\":\"state\"}\n",
        status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(Answer(lines[0])["ok"], true);
    EXPECT_EQ(Answer(lines[0])["frame"], 3);
    EXPECT_EQ(Answer(lines[1])["ok"], false);
    EXPECT_TRUE(Answer(lines[1])["error"].is_string());
    EXPECT_EQ(Answer(lines[2])["ok"], false);
    const engine::Json state = Answer(lines[3]);
    EXPECT_EQ(state["ok"], true);
    // Only the presence of each key is checked; a key whose value is null passes too.
    for (const char* key :
         {"frame", "time", "realtime", "coins", "localCoins", "levelIndex", "page", "phase",
          "board", "busyCells", "shop", "fight", "endPage", "newMonsterPanel", "tutorial",
          "settings", "sounds", "haptics", "log"}) {
        EXPECT_TRUE(state.contains(key)) << key;
    }
}

TEST(DriverProtocolTest, BadArgumentsAreAnsweredWithASentence) {
    int status = -1;
    // Nine commands go in. Quit is the eighth and is itself answered, so eight answers come back
    // and the last state command gets none.
    const std::vector<std::string> lines = RunScript(
        "[1,2]\n{\"cmd\":5}\n{\"cmd\":\"step\"}\n{\"cmd\":\"step\",\"frames\":-1}\n"
        "{\"cmd\":\"step\",\"frames\":\"3\"}\n{\"cmd\":\"find\",\"name\":\"Nobody\"}\n"
        "{\"cmd\":\"children\",\"path\":\"No/Such\"}\n{\"cmd\":\"quit\"}\n{\"cmd\":\"state\"}\n",
        status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(lines.size(), 8u);  // nothing after quit
    // Index 5 is left out because a find without a match is judged by its found field instead.
    for (int i : {0, 1, 2, 3, 4, 6}) {
        EXPECT_EQ(Answer(lines[i])["ok"], false) << lines[i];
    }
    EXPECT_EQ(Answer(lines[5])["found"], false);
    EXPECT_EQ(Answer(lines[7])["ok"], true);
}

TEST(DriverProtocolTest, StepBySecondsRunsWholeFramesAndFindReportsAnObject) {
    int status = -1;
    const std::vector<std::string> lines = RunScript(
        "{\"cmd\":\"step\",\"seconds\":0.5}\n{\"cmd\":\"find\",\"name\":\"Game\"}\n", status);
    ASSERT_EQ(lines.size(), 2u);
    // Half a second comes to 30 frames, that is 60 frames to the second.
    EXPECT_EQ(Answer(lines[0])["frame"], 30);
    const engine::Json found = Answer(lines[1]);
    ASSERT_EQ(found["found"], true) << lines[1];
    EXPECT_EQ(found["path"], "Game");
    EXPECT_EQ(found["active"], true);
    EXPECT_TRUE(found["components"].is_array());
}

TEST(DriverProtocolTest, HugeLinesAreAnsweredAndTheRunGoesOn) {
    std::string objects = "[";
    for (int i = 0; i < 200000; ++i) {
        // Builds "[{},{},...]", 600001 characters of valid JSON that is an array. It must be
        // refused for its kind, while the second line, 5242880 spaces and an x, must be refused
        // for its length.
        objects += i == 0 ? "{}" : ",{}";
    }
    objects += "]";
    int status = -1;
    const std::vector<std::string> lines = RunScript(
        objects + "\n" + std::string(5u << 20, ' ') + "x\n{\"cmd\":\"step\",\"frames\":1}\n",
        status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Answer(lines[0])["error"], "A command must be a JSON object.");
    EXPECT_NE(Answer(lines[1])["error"].get<std::string>().find("longer than"), std::string::npos);
    EXPECT_EQ(Answer(lines[2])["ok"], true);
}

}  // namespace
