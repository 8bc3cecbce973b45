/*
 * Tests the bot that plays levels by itself, from the outside in: the real executable in a child
 * process, then the record that gathers its results, then the command line that starts it. The
 * process test plays the same seed twice in separate data folders and compares the printed level
 * lines. The two other tests call the classes directly and start no game.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/autoplay/AutoplayRecord.h"
#include "app/modes/CommandLine.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Json.h"
#include "tests/support/GameProcess.h"

namespace {

using engine::Json;

/// Runs the real executable's bot on a fresh data folder and keeps what it printed.
class AutoplayRunTest : public ::testing::Test {
  protected:
    AutoplayRunTest() : folder_(engine::DataFolder::MakeTemporary("mergelings-autoplay-test")) {}
    ~AutoplayRunTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    /// The standard output's lines of one run in its own fresh data folder.
    std::vector<std::string> Play(const std::string& run, const std::string& arguments) {
        // Each run gets a subfolder of its own; a second run on the first one's folder would find
        // its saves and could not start equal.
        const std::filesystem::path data = folder_ / run;
        std::filesystem::create_directories(data);
        // The shell drops the error output, so the returned lines hold just what the game printed
        // to its standard output.
        testing_support::GameOutput output = testing_support::RunGame(
            "--headless " + arguments + " --data-dir " + data.string() + " 2>/dev/null");
        // The lines are the return value, so the exit status is kept beside them and has to be
        // read before the next Play overwrites it.
        status_ = output.status;
        return std::move(output.lines);
    }
    std::filesystem::path Folder() const { return folder_; }

    // Starts at -1, so a check for 0 cannot pass before a run has taken place.
    int status_ = -1;

  private:
    std::filesystem::path folder_;
};

// Only the first run writes a report, so equal lines also show that writing it does not change the
// play.
TEST_F(AutoplayRunTest, OneSeedGivesTheSameLevelsTwiceAndTheReportHoldsThem) {
    const std::string report = (Folder() / "report.json").string();
    const std::vector<std::string> first =
        Play("first", "--autoplay 2 --seed 3 --report " + report);
    ASSERT_EQ(status_, 0);
    const std::vector<std::string> second = Play("second", "--autoplay 2 --seed 3");
    ASSERT_EQ(status_, 0);

    // At least one level line and the summary; the accesses to the first and last line below
    // depend on it.
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(first.back().rfind("summary: ", 0), 0u) << first.back();
    // The last line is left out of the comparison because the summary contains wall-clock times,
    // which differ between runs.
    const std::vector<std::string> levels(first.begin(), first.end() - 1);
    EXPECT_EQ(levels, std::vector<std::string>(second.begin(), second.end() - 1));
    EXPECT_EQ(levels.front().rfind("level 1 (index 0): ", 0), 0u) << levels.front();

    std::ifstream file(report);
    std::stringstream text;
    text << file.rdbuf();
    const std::optional<Json> json = engine::json::Parse(text.str());
    ASSERT_TRUE(json && (*json)["levels"].is_array());
    ASSERT_EQ((*json)["levels"].size(), levels.size());
    EXPECT_EQ((*json)["levels"][0]["coinsBefore"], 100);  // a first run's coins
    // The first level's single standing enemy falls to a merged army.
    EXPECT_EQ((*json)["levels"][0]["outcome"], "won");
    EXPECT_EQ((*json)["levels"][0]["enemies"], 1);
    for (const char* key : {"won", "lost", "coins", "wallSeconds", "simulatedSecondsPerWallSecond",
                            "frameMillisecondsP50", "frameMillisecondsP99"}) {
        EXPECT_TRUE((*json)["summary"].contains(key)) << key;
    }
    // The bot spends the first run's coins on monsters and merges them.
    EXPECT_LT((*json)["levels"][0]["armySize"].get<int>(), 12);
}

TEST(AutoplayRecordTest, SummaryCountsOutcomesAndReadsFrameTimePercentiles) {
    app::AutoplayRecord record;
    for (const char* outcome : {"won", "lost", "won"}) {
        app::AutoplayRecord::Level level;
        level.outcome = outcome;
        // All three levels end with 40 coins and the summary is expected to say 40, not 120: the
        // figure is a balance and not a sum.
        level.coinsAfter = 40;
        // Three levels of 10 s make 30 simulated seconds, which over the 3 s of wall time passed
        // below give the expected rate of 10.0.
        level.gameSeconds = 10.0;
        record.AddLevel(level);
    }
    for (int i = 1; i <= 100; ++i) {
        record.AddFrameSeconds(i / 1000.0);  // 1 ms to 100 ms, shuffled order does not matter
    }
    EXPECT_EQ(record.Count("won"), 2);
    EXPECT_EQ(record.Count("lost"), 1);
    // The tolerance accepts 50 as well as 51 ms, so the check does not depend on which way the
    // rank of the median is rounded.
    EXPECT_NEAR(record.FrameMilliseconds(0.5), 51.0, 1.0);
    EXPECT_NEAR(record.FrameMilliseconds(0.99), 99.0, 1.0);
    // The expected text stops before the percentiles, so only the start of the line is compared;
    // their values are checked above.
    EXPECT_EQ(
        record.SummaryLine(3.0).rfind("summary: 3 levels, won 2, lost 1, coins 40, wall 3.00 s,"
                                      " 10.0 simulated s per wall s, frame p50 ",
                                      0),
        0u)
        << record.SummaryLine(3.0);
    // A record without frames answers 0 instead of reading from an empty list.
    EXPECT_EQ(app::AutoplayRecord().FrameMilliseconds(0.99), 0.0);
}

TEST(AutoplayCommandLineTest, TheBotRunsHeadlessWithoutScriptAndItsReportNeedsIt) {
    struct Case {
        std::vector<std::string> arguments;
        bool accepted;
    };
    // The first row is the accepted form. The others fail in turn for a missing --headless, for
    // --script beside the bot, for a count of zero, for a count that is no number, and for a
    // report without the bot.
    const std::vector<Case> cases = {
        {{"--headless", "--autoplay", "20", "--report", "r.json"}, true},
        {{"--autoplay", "3"}, false},
        {{"--headless", "--script", "--autoplay", "3"}, false},
        {{"--headless", "--autoplay", "0"}, false},
        {{"--headless", "--autoplay", "many"}, false},
        {{"--headless", "--script", "--report", "r.json"}, false},
    };
    for (const Case& test : cases) {
        std::string error;
        const auto options = app::CommandLine::Parse(test.arguments, error);
        // Every row has at least two arguments, which the message relies on when it prints the
        // second.
        EXPECT_EQ(options.has_value(), test.accepted) << test.arguments[1] << " " << error;
        // Options and error text must exclude each other: an accepted line leaves the text empty,
        // a refused one fills it.
        EXPECT_EQ(error.empty(), test.accepted) << error;
    }
    std::string error;
    EXPECT_EQ(app::CommandLine::Parse({"--headless", "--autoplay", "20"}, error)->autoplay, 20);
}

}  // namespace
