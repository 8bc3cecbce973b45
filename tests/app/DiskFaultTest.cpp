/*
 * Checks that a disk fault during a player's action leaves the saved progress either wholly before
 * or wholly after that action. Four actions meet twelve faults, and each pair goes through the
 * same course: start, prepare, note what the player owns, cause the fault, act, note again, quit,
 * end the fault, restart and compare. A second test keeps one fault going and follows the notice,
 * the log and the recovery. The injected fault and the monster state belong to the process, so
 * both have to be reset between games.
 */
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/driver/AutomationDriver.h"
#include "app/modes/GameApp.h"
#include "board/save/MonstersVM.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/ui/Text.h"

namespace {

using engine::FileStep;
using engine::Json;

/// What the player owns: the board's records (in no particular order), the coins, the level.
struct Owned {
    std::vector<std::string> board;
    Json coins;
    Json level;

    // Compares the records in their order, so the board has to be sorted before; Now() does that.
    bool operator==(const Owned&) const = default;
};

std::string Describe(const Owned& owned) {
    std::string text = "coins " + owned.coins.dump() + ", level " + owned.level.dump() + ", board";
    for (const std::string& record : owned.board) {
        text += " " + record;
    }
    return text;
}

/// One player action: the lines that prepare it, then the lines of the action itself.
struct Action {
    // What the preparing lines change counts as owned before the action, since the first snapshot
    // is taken between the two lists.
    const char* name;
    std::vector<std::string> prepare;
    std::vector<std::string> act;
};

// Each action has to change coins, board or level, or the test stops. A merge needs a second
// monster, so its purchase belongs to the preparation; the payment is reached with the space key,
// for which Start() turns the development keys on.
const std::vector<Action>& Actions() {
    static const std::vector<Action> actions = {
        {"buy", {}, {R"({"cmd":"tap","name":"RangedShopButton"})", R"({"cmd":"step","frames":2})"}},
        {"merge",
         {R"({"cmd":"tap","name":"RangedShopButton"})", R"({"cmd":"step","seconds":1.1})"},
         {R"({"cmd":"drag","from":{"cell":[0,1]},"to":{"cell":[0,0]}})",
          R"({"cmd":"step","seconds":1.1})"}},
        {"move",
         {},
         {R"({"cmd":"drag","from":{"cell":[0,0]},"to":{"cell":[2,3]}})",
          R"({"cmd":"step","seconds":1.1})"}},
        {"end-page payment",
         {R"({"cmd":"key","key":"space"})", R"({"cmd":"step","seconds":0.8})"},
         // The claim plays the reward break to its end, then the coins fly and the next level
         // loads.
         {R"({"cmd":"tap","name":"ClaimWinButton"})", R"({"cmd":"step","seconds":10})"}},
    };
    return actions;
}

/// A fault of the disk during the action: a step failing on a file, or a folder removed.
struct Fault {
    std::string label;
    FileStep step = FileStep::Write;
    std::string file;     ///< Empty: no step fails.
    std::string removed;  ///< A folder removed before the action ("" none, "." the data folder).
};

// Three steps on three files give nine faults, and the three removed folders make twelve.
std::vector<Fault> Faults() {
    std::vector<Fault> faults;
    const std::pair<FileStep, const char*> steps[] = {
        {FileStep::Write, "write"}, {FileStep::Sync, "fsync"}, {FileStep::Rename, "rename"}};
    for (const char* file : {"Monsters.txt", "settings.json", "journal.json"}) {
        for (const auto& [step, name] : steps) {
            faults.push_back(Fault{std::string(name) + " of " + file, step, file, ""});
        }
    }
    // Here the folder is removed and making it again fails too; the next fault only removes it, so
    // the game is free to create it anew.
    faults.push_back(Fault{"mkdir of a removed Saves", FileStep::MakeFolder, "Saves", "Saves"});
    faults.push_back(Fault{"Saves removed", FileStep::Write, "", "Saves"});
    faults.push_back(Fault{"data folder removed", FileStep::Write, "", "."});
    return faults;
}

/// The real game with the development keys on, driven in-process; restarted on its folder.
class DiskFaultTest : public ::testing::Test {
  protected:
    DiskFaultTest() { engine::Log::SetEcho(false); }
    ~DiskFaultTest() override {
        // A test that stopped early may have left the fault switched on, so it is ended first;
        // otherwise it would reach into the next test.
        engine::FileSystem::StopFailingForTests();
        Stop();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Serves the first start and the restart alike: the folder is left as it is, while the static
    // monster state is reset, so a restarted game has to take its board from the disk.
    void Start() {
        MonstersVM::ResetForTests();
        app::CommandLine options;
        options.headless = options.script = options.dev = true;
        options.seed = 5;
        options.dataDir = folder_.string();
        game_ = std::make_unique<app::GameApp>(options);
        driver_ = std::make_unique<app::AutomationDriver>(*game_);
        Send(R"({"cmd":"step","frames":5})");
    }
    void Stop() {
        driver_.reset();
        game_.reset();
        MonstersVM::ResetForTests();
    }
    // Does not check the answer; SendAll does that for the lines that have to succeed.
    Json Send(const std::string& line) {
        bool quit = false;
        return driver_->Handle(line, quit);
    }
    void SendAll(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            // A failed assertion leaves this helper only, and the calling test goes on.
            ASSERT_EQ(Send(line)["ok"], true) << line;
        }
    }
    // Tells a missing notice, "no notice", from one that exists with an empty text.
    std::string NoticeText() {
        const engine::GameObject* notice = game_->Scene().FindObject("ProgressNotSaved");
        const auto* text = notice ? notice->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->GetText() : "no notice";
    }
    Owned Now() {
        const Json state = Send(R"({"cmd":"state"})");
        Owned owned{{}, state["coins"], state["levelIndex"]};
        for (const Json& record : state["board"]) {
            owned.board.push_back(record.dump());
        }
        std::sort(owned.board.begin(), owned.board.end());
        return owned;
    }

    std::filesystem::path folder_ = engine::DataFolder::MakeTemporary("mergelings-disk-fault");
    std::unique_ptr<app::GameApp> game_;
    std::unique_ptr<app::AutomationDriver> driver_;
};

TEST_F(DiskFaultTest, EveryActionUnderEveryFaultRestartsBeforeOrAfterIt) {
    for (const Action& action : Actions()) {
        for (const Fault& fault : Faults()) {
            SCOPED_TRACE(std::string(action.name) + " with " + fault.label);
            // All pairs share the fixture's one folder, so it is removed to let each begin as a
            // new player.
            std::filesystem::remove_all(folder_);
            Start();
            SendAll(action.prepare);
            const Owned before = Now();
            if (!fault.removed.empty()) {
                std::filesystem::remove_all(fault.removed == "." ? folder_
                                                                 : folder_ / fault.removed);
            }
            // Switched on after the preparation, whose own saving must still work.
            if (!fault.file.empty()) {
                engine::FileSystem::FailForTests(fault.step, fault.file);
            }
            SendAll(action.act);
            const Owned after = Now();
            // If the action changed nothing, both snapshots would be equal and the comparison
            // after the restart would prove nothing.
            ASSERT_NE(before, after) << "the action changes what the player owns";
            Stop();  // the quit's last commit meets the same fault
            // The restart has to read from a working disk, so that just the traces of the fault
            // are judged.
            engine::FileSystem::StopFailingForTests();

            Start();
            const Owned restarted = Now();
            // A purchase that took the coins but lost the monster matches neither snapshot and
            // fails. As an EXPECT it lets the remaining pairs still run.
            EXPECT_TRUE(restarted == before || restarted == after)
                << "before: " << Describe(before) << "\nafter: " << Describe(after)
                << "\nrestarted: " << Describe(restarted);
            Stop();
        }
    }
}

TEST_F(DiskFaultTest, ALastingFailureIsSaidOnceAndAtQuitAndARecoveryWritesEverything) {
    Start();
    const Owned first = Now();
    // Emptied so that the count below covers only what this fault causes.
    engine::Log::Clear();
    // Only the rename of the board's file fails; the journal can still be written, and the
    // recovery rests on it.
    engine::FileSystem::FailForTests(FileStep::Rename, "Monsters.txt");
    SendAll({R"({"cmd":"tap","name":"RangedShopButton"})", R"({"cmd":"step","seconds":1})",
             R"({"cmd":"tap","name":"RangedShopButton"})", R"({"cmd":"step","seconds":1})"});
    EXPECT_FALSE(game_->ProgressSaved());
    EXPECT_EQ(NoticeText(), "Progress not saved") << "the player sees it";
    int said = 0;
    for (const std::string& line : engine::Log::Lines()) {
        said += line.find("Progress not saved") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(said, 1) << "once for a cause that lasts";
    // Called before Stop() so that the quit's message is checked while the fault still lasts.
    game_->Shutdown();
    EXPECT_TRUE(engine::Log::Contains("lost now that the game ends"));
    Stop();
    engine::FileSystem::StopFailingForTests();

    // The journal of the last commit stood; the restart applies it: both purchases are kept.
    Start();
    const Owned restarted = Now();
    EXPECT_EQ(restarted.board.size(), first.board.size() + 2);
    EXPECT_LT(restarted.coins.get<int>(), first.coins.get<int>());
    EXPECT_TRUE(game_->ProgressSaved());
    // An empty text, not "no notice": the notice exists but has nothing to say.
    EXPECT_EQ(NoticeText(), "");
}

}  // namespace
