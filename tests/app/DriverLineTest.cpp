/*
 * Checks the driver at the level of raw text: a line goes into Answer, which gives back one line
 * of JSON or nothing, and reports a quit through its bool argument.
 */
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/driver/AutomationDriver.h"
#include "app/modes/CommandLine.h"
#include "app/modes/GameApp.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Json.h"

namespace {

/// One line in, one answer line out, as the web page sends them and as --script reads them.
TEST(DriverLineTest, ALineGetsOneAnswerLineAndABlankLineNone) {
    const std::filesystem::path folder = engine::DataFolder::MakeTemporary("mergelings-lines");
    engine::Log::SetEcho(false);
    {
        // The inner scope destroys the driver and then the game before their data folder is
        // removed.
        app::CommandLine options;
        options.headless = true;
        options.script = true;
        options.dataDir = folder.string();
        app::GameApp game(options);
        app::AutomationDriver driver(game);
        bool quit = false;

        EXPECT_EQ(driver.Answer("", quit), std::nullopt);
        EXPECT_EQ(driver.Answer(" \t\r", quit), std::nullopt);
        const std::optional<std::string> answered = driver.Answer("{\"cmd\":\"state\"}\r", quit);
        ASSERT_TRUE(answered.has_value());
        // The answer carries no line break of its own, so a reader can treat one line as one
        // answer.
        EXPECT_EQ(answered->find('\n'), std::string::npos);
        const std::optional<engine::Json> state = engine::json::Parse(*answered);
        ASSERT_TRUE(state.has_value());
        EXPECT_EQ((*state)["ok"], true) << "a trailing carriage return is not part of the command";
        // This compares text, so the order of the keys counts as well: error comes before ok.
        EXPECT_EQ(
            driver.Answer("not json", quit),
            std::optional<std::string>(R"({"error":"The line is not valid JSON.","ok":false})"));
        EXPECT_FALSE(quit);
        // A quit still gets its answer; the flag tells the caller to stop afterwards.
        EXPECT_TRUE(driver.Answer(R"({"cmd":"quit"})", quit).has_value());
        EXPECT_TRUE(quit);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
