#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/autoplay/Autoplay.h"
#include "app/driver/AutomationDriver.h"
#include "app/modes/GameApp.h"
#include "board/save/MonstersVM.h"
#include "content/frame/FrameAssets.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace {

using engine::Json;

/// Games made one after another in this process, each on its own fresh data folder.
class LongSessionTest : public ::testing::Test {
  protected:
    LongSessionTest() : root_(engine::DataFolder::MakeTemporary("mergelings-long-session")) {
        engine::Log::SetEcho(false);
        MonstersVM::ResetForTests();
    }
    ~LongSessionTest() override {
        MonstersVM::ResetForTests();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    app::CommandLine Options(const std::string& folder) const {
        app::CommandLine options;
        options.headless = true;
        options.seed = 1;
        options.dataDir = (root_ / folder).string();
        return options;
    }
    std::filesystem::path Folder(const std::string& folder) const { return root_ / folder; }

  private:
    std::filesystem::path root_;
};

// Whatever a level builds is let go of when it ends: the same level shown again holds the
// same objects, components, hooks, routines, tweens, bodies, agents and callbacks as before.
TEST_F(LongSessionTest, NothingPilesUpFromOneLevelToTheNext) {
    app::GameApp game(Options("bot"));
    // Continuing on every end page: claims would let the board grow, so that a level came round
    // again with other objects on show.
    app::Autoplay bot(game, app::Autoplay::EndPagePlay::Continue);
    std::map<int, engine::SceneCensus> firstSeen;  // by the level index on show
    int repeats = 0;
    bot.SetLevelObserver([&](const app::AutoplayRecord::Level&) {
        engine::SceneCensus census = game.Scene().Census();
        census["callbackEntries"] = engine::CallbackEntriesHeld();
        const auto* frame = game.Scene().FindService<content::FrameAssets>();
        ASSERT_NE(frame, nullptr);
        const auto [seen, first] = firstSeen.emplace(frame->levelManagerData->LevelIndex(), census);
        if (!first) {
            ++repeats;
            EXPECT_EQ(census, seen->second) << "level index " << seen->first;
        }
    });
    // Past the tenth level the levels come round again.
    std::ostringstream out;
    ASSERT_EQ(bot.Run(12, out, ""), 0);
    EXPECT_GE(repeats, 2) << out.str();
    EXPECT_EQ(out.str().find("stuck"), std::string::npos) << out.str();
}

// The board's records are kept for the whole process; a game made after another must start
// from its own folder: a first run's board and coins, its saves in its own folder.
TEST_F(LongSessionTest, ASecondGameStartsFromItsOwnDataFolder) {
    for (const char* folder : {"first", "second"}) {
        app::GameApp game(Options(folder));
        app::AutomationDriver driver(game);
        bool quit = false;
        driver.Handle(R"({"cmd":"step","frames":5})", quit);
        driver.Handle(R"({"cmd":"tap","name":"RangedShopButton"})", quit);
        driver.Handle(R"({"cmd":"step","frames":2})", quit);
        const Json state = driver.Handle(R"({"cmd":"state"})", quit);
        EXPECT_EQ(state["board"].size(), 3u) << folder << ": " << state["board"].dump();
        EXPECT_LT(state["coins"].get<int>(), 100) << folder;  // the starting coins, less a buy
        EXPECT_GT(state["coins"].get<int>(), 0) << folder;
        game.Shutdown();
        EXPECT_TRUE(std::filesystem::exists(Folder(folder) / "Saves" / "Monsters.txt")) << folder;
    }
}

}  // namespace
