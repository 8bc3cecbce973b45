/*
 * Plays the end of a level through the automation driver, for a win and for a loss, and checks the
 * end page and what its continue button loads. EndLevelWith presses a development key and returns
 * the state with the page open; Step then passes game time until the buttons become available, and
 * a tap on the button leads back to the main page. The tests compare state snapshots, so the
 * values from the opening of the page stay at hand for later checks.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/driver/AutomationDriver.h"
#include "app/modes/GameApp.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace {

using engine::Json;

/// The real game with the development keys on, driven in-process through the driver's lines.
class EndPageDriverTest : public ::testing::Test {
  protected:
    EndPageDriverTest() : folder_(engine::DataFolder::MakeTemporary("mergelings-end-page")) {
        engine::Log::SetEcho(false);
        app::CommandLine options;
        options.headless = true;
        options.script = true;
        // The development keys used below, space for a win and a for a loss, depend on this
        // option.
        options.dev = true;
        options.dataDir = folder_.string();
        game_ = std::make_unique<app::GameApp>(options);
        driver_ = std::make_unique<app::AutomationDriver>(*game_);
    }
    ~EndPageDriverTest() override {
        driver_.reset();
        game_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    Json Send(const std::string& line) {
        bool quit = false;
        return driver_->Handle(line, quit);
    }
    Json State() { return Send(R"({"cmd":"state"})"); }
    void Step(double seconds) {
        // std::to_string writes six decimals, so 0.6 is sent as 0.600000, which is a valid JSON
        // number.
        Send(R"({"cmd":"step","seconds":)" + std::to_string(seconds) + "}");
    }
    /// Ends the first level with a key and lets the page open.
    Json EndLevelWith(const std::string& key) {
        Send(R"({"cmd":"step","frames":5})");
        // The key press takes effect in a following frame, so the state is read after two more
        // frames and not straight away.
        Send(R"({"cmd":"key","key":")" + key + R"("})");
        Send(R"({"cmd":"step","frames":2})");
        return State();
    }

  private:
    std::filesystem::path folder_;
    std::unique_ptr<app::GameApp> game_;
    std::unique_ptr<app::AutomationDriver> driver_;
};

TEST_F(EndPageDriverTest, SpaceWinsAndContinueLoadsTheNextLevel) {
    const Json opened = EndLevelWith("space");
    ASSERT_EQ(opened["page"], "EndGamePageUI") << opened.dump();
    const Json& page = opened["endPage"];
    EXPECT_EQ(page["open"], true);
    EXPECT_EQ(page["win"], true);
    EXPECT_EQ(page["claimInteractable"], false);
    EXPECT_EQ(page["continueShown"], false);
    // The amount follows the multiplier: the coin total when the level ended, times it.
    const int coins = opened["coins"].get<int>();
    // The expected amount is multiplied in float and cut to a whole number, not rounded: 7 coins
    // at 1.5 make 10.5 and show as 10. A product in double could land on the other side of a whole
    // number.
    const double multiplier = page["multiplier"].get<double>();
    EXPECT_EQ(page["amountText"], std::to_string(static_cast<int>(static_cast<float>(coins) *
                                                                  static_cast<float>(multiplier))) +
                                      "  <sprite=0>");

    // The page unlocks in stages: at 0.6 seconds claiming is possible but continue is hidden, and
    // after 1.5 more, 2.1 in all, continue is shown.
    Step(0.6);
    const Json later = State();
    EXPECT_EQ(later["endPage"]["claimInteractable"], true);
    EXPECT_NE(later["endPage"]["multiplier"], page["multiplier"]) << "the arrow moved on";
    EXPECT_EQ(later["endPage"]["continueShown"], false);
    Step(1.5);
    ASSERT_EQ(State()["endPage"]["continueShown"], true);

    const Json tapped = Send(R"({"cmd":"tap","name":"ContinueButton"})");
    EXPECT_EQ(tapped["ok"], true) << tapped.dump();
    const Json after = State();
    EXPECT_EQ(after["page"], "MainPageUI");
    EXPECT_EQ(after["levelIndex"], opened["levelIndex"].get<int>() + 1);
    // Continuing without claiming adds nothing: the total is the one from when the page opened.
    EXPECT_EQ(after["coins"], coins);
    EXPECT_EQ(after["endPage"]["open"], false);
}

TEST_F(EndPageDriverTest, ALossReloadsTheSameLevel) {
    const Json opened = EndLevelWith("a");
    EXPECT_EQ(opened["endPage"]["win"], false);
    // This is the same 2.1 seconds in one step, enough for the continue button to be there to tap.
    Step(2.1);
    EXPECT_EQ(Send(R"({"cmd":"tap","name":"ContinueButton"})")["ok"], true);
    const Json after = State();
    EXPECT_EQ(after["page"], "MainPageUI");
    EXPECT_EQ(after["levelIndex"], opened["levelIndex"]);
    EXPECT_EQ(after["coins"], opened["coins"]);
}

}  // namespace
