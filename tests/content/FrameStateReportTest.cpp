/*
 * Checks what the automation driver's state command reports about the game: page, phase, level,
 * coins, settings, sounds and haptics. The fixture runs a whole GameApp without a window on a
 * temporary data folder and passes it JSON command lines, as a script would. Tests change the game
 * through those commands or directly through its assets and services, then ask for the state again
 * and compare.
 */
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/driver/AutomationDriver.h"
#include "app/modes/GameApp.h"
#include "content/frame/FrameAssets.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "frame/settings/SettingsPageUI.h"
#include "frame/sound/HapticFeedback.h"

namespace {

class FrameStateReportTest : public ::testing::Test {
  protected:
    FrameStateReportTest() : folder_(engine::DataFolder::MakeTemporary("mergelings-frame-state")) {
        engine::Log::SetEcho(false);
        app::CommandLine options;
        options.headless = true;
        options.script = true;
        options.dev = true;
        options.seed = 5;
        options.dataDir = folder_.string();
        game_ = std::make_unique<app::GameApp>(options);
        driver_ = std::make_unique<app::AutomationDriver>(*game_);
    }
    ~FrameStateReportTest() override {
        // The driver was built on a reference to the game, so it has to go first. The game goes
        // before its data folder is removed.
        driver_.reset();
        game_.reset();
        GameFrame::SettingsPageUI::vibrationsEnabled = true;
        // With an error code remove_all reports a file error instead of throwing it, and an
        // exception leaving a destructor would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Handle demands a quit flag, but no test here sends a command to quit, so its value is
    // dropped.
    engine::Json Send(const std::string& line) {
        bool quit = false;
        return driver_->Handle(line, quit);
    }
    content::FrameAssets& assets() { return content::FrameAssets::Of(game_->Scene()); }

    std::filesystem::path folder_;
    std::unique_ptr<app::GameApp> game_;
    std::unique_ptr<app::AutomationDriver> driver_;
};

TEST_F(FrameStateReportTest, BeforeTheFirstFrameNoPageOrPhaseExistsYet) {
    const engine::Json state = Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["coins"], 0);
    EXPECT_EQ(state["localCoins"], 0);
    EXPECT_EQ(state["levelIndex"], 0);
    EXPECT_TRUE(state["page"].is_null());
    EXPECT_TRUE(state["phase"].is_null());
    EXPECT_EQ(state["settings"],
              (engine::Json{{"music", true}, {"sfx", true}, {"vibration", true}}));
}

TEST_F(FrameStateReportTest, TheStateFollowsTheLevelLoopAndThePages) {
    Send(R"({"cmd":"step","frames":2})");
    engine::Json state = Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["page"], "MainPageUI");
    EXPECT_EQ(state["phase"], "board");
    EXPECT_EQ(state["levelIndex"], 0);

    Send(R"({"cmd":"key","key":"space"})");
    Send(R"({"cmd":"step","frames":1})");
    state = Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["page"], "EndGamePageUI");

    assets().gameController->LoadNextLevel();
    state = Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["page"], "MainPageUI");
    EXPECT_EQ(state["levelIndex"], 1);
}

TEST_F(FrameStateReportTest, CoinsSoundsAndImpactsAreReportedOnceEach) {
    Send(R"({"cmd":"step","frames":2})");
    // Drops what the start made; a first run may have paid starting coins.
    const int before = Send(R"({"cmd":"state"})")["coins"].get<int>();
    assets().rewardFlyingEvent->Raise({0, 0, 0}, 25, true);
    auto& feedback = game_->Scene().Service<GameFrame::HapticFeedback>();
    feedback.LightImpact();
    feedback.HeavyImpact();
    Send(R"({"cmd":"step","seconds":3})");

    engine::Json state = Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["coins"], before + 25);
    EXPECT_EQ(state["localCoins"], 25);
    // An empty list would skip the loop below and pass without a sound having been checked.
    ASSERT_FALSE(state["sounds"].empty());
    for (const engine::Json& sound : state["sounds"]) {
        EXPECT_EQ(sound, "PlayCoin");
    }
    EXPECT_EQ(state["haptics"], (engine::Json{"light", "heavy"}));

    // Reading the state empties the sound and haptic lists, so a second read shows none. The coin
    // totals are not events and stay as they are.
    state = Send(R"({"cmd":"state"})");
    EXPECT_TRUE(state["sounds"].empty());
    EXPECT_TRUE(state["haptics"].empty());
}

TEST_F(FrameStateReportTest, SwitchesShowInTheSettingsAndSilenceWhatTheyCover) {
    Send(R"({"cmd":"step","frames":2})");
    EXPECT_EQ(Send(R"({"cmd":"tap","target":{"name":"SettingsButton"}})")["ok"], true);
    Send(R"({"cmd":"tap","target":{"name":"SfxSwitch"}})");
    Send(R"({"cmd":"tap","target":{"name":"VibrationSwitch"}})");
    // Read only to empty the lists: what happened up to here, the taps included, must not be
    // mistaken for the merge sound and impact triggered next.
    Send(R"({"cmd":"state"})");

    // Both calls are made directly, so the empty lists below show that the switches hold back the
    // sound and the impact themselves, not just the play that leads to them.
    assets().audioDataManager->PlayMerge();
    game_->Scene().Service<GameFrame::HapticFeedback>().LightImpact();
    const engine::Json state = Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["page"], "SettingsPageUI");
    EXPECT_EQ(state["settings"],
              (engine::Json{{"music", true}, {"sfx", false}, {"vibration", false}}));
    EXPECT_TRUE(state["sounds"].empty());
    EXPECT_TRUE(state["haptics"].empty());
}

}  // namespace
