/*
 * Checks that a recorded game can be played again to the same state, and that bad recordings are
 * refused. Some tests drive the real executable through Run, which sends the lines of kPlay and
 * collects every answer; another steps a GameApp in this process, records it, then loads and
 * replays the file. The comparisons are of whole state reports, so any reported value that drifts
 * fails them. The last tests give the loader broken text and unsuitable files, and aim a recording
 * at the game's own files.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/driver/StateReport.h"
#include "app/modes/GameApp.h"
#include "app/replay/Recording.h"
#include "app/replay/Replay.h"
#include "board/save/MonstersVM.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"
#include "tests/support/GameProcess.h"

namespace {

using engine::Json;
using testing_support::GameProcess;

/// Buys, a merge and moves on the board, then a fight walked with the joystick and won with the
/// dev key, the end page claimed and the next level begun.
const std::vector<std::string> kPlay = {
    R"({"cmd":"step","frames":5})",
    R"({"cmd":"tap","target":{"name":"RangedShopButton"}})",
    R"({"cmd":"tap","target":{"name":"RangedShopButton"}})",
    R"({"cmd":"drag","from":{"cell":[0,1]},"to":{"cell":[0,0]}})",
    R"({"cmd":"drag","from":{"cell":[1,0]},"to":{"cell":[2,3]},"frames":4})",
    R"({"cmd":"tap","target":{"name":"MeleeShopButton"}})",
    R"({"cmd":"step","seconds":0.5})",
    R"({"cmd":"tap","target":{"name":"StartButton"}})",
    R"({"cmd":"step","seconds":1})",
    R"({"cmd":"joystick","x":0.4,"y":1})",
    R"({"cmd":"step","seconds":0.5})",
    R"({"cmd":"joystick","x":-1,"y":0.2})",
    R"({"cmd":"step","seconds":0.5})",
    R"({"cmd":"key","key":"space"})",
    R"({"cmd":"step","seconds":2})",
    R"({"cmd":"tap","target":{"name":"ClaimWinButton"}})",
    R"({"cmd":"step","seconds":3})",
    R"({"cmd":"tap","target":{"name":"ContinueButton"}})",
    R"({"cmd":"step","seconds":1})",
};

// Gives each test one temporary folder, under which its runs keep their data folders and
// recordings. Run plays in a child process, so only the test that builds games in this process has
// to reset the board's records.
class ReplayTest : public ::testing::Test {
  protected:
    ReplayTest() : folder_(engine::DataFolder::MakeTemporary("mergelings-replay-test")) {
        engine::Log::SetEcho(false);
    }
    ~ReplayTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    /// Every answer of the real executable to the lines, then its final state.
    std::vector<Json> Run(const std::filesystem::path& data,
                          const std::vector<std::string>& extra) {
        // The seed is the same for all runs, so two runs can differ only through their data folder
        // and extra arguments.
        GameProcess game(data, 9, extra);
        std::vector<Json> answers;
        for (const std::string& line : kPlay) {
            answers.push_back(game.Send(line));
        }
        answers.push_back(game.Send(R"({"cmd":"state"})"));
        // The game has ended before the answers are returned, so a later run on the same folder
        // starts from what this one left there.
        EXPECT_EQ(game.Quit(), 0);
        return answers;
    }

    std::filesystem::path folder_;
};

TEST_F(ReplayTest, ARecordedDriverRunReplaysToTheSameState) {
    const std::filesystem::path recording = folder_ / "run.rec";
    // A second run on the same folder: the recording starts from a board that is not new.
    Run(folder_ / "data", {"--dev"});
    const std::vector<Json> answers =
        Run(folder_ / "data", {"--dev", "--record", recording.string()});
    const Json& state = answers.back();
    // These two checks keep the comparison below from passing on two error answers or on an almost
    // empty board.
    ASSERT_EQ(state["ok"], true);
    ASSERT_GE(state["board"].size(), 2u);

    // The replay is handed the recording alone, not the data folder, so the board the run started
    // from has to come out of the file.
    const Json replayed = testing_support::ReplayedState(recording);
    EXPECT_EQ(replayed, state) << "recorded: " << state.dump() << "\nreplayed: " << replayed.dump();
}

TEST_F(ReplayTest, TheSameSeedAndInputsGiveTheSameRunLineForLine) {
    // Separate new folders give both runs the same start. Sharing one would let the second begin
    // with the first one's save.
    const std::vector<Json> first = Run(folder_ / "first", {"--dev"});
    const std::vector<Json> second = Run(folder_ / "second", {"--dev"});
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(first.back()["levelIndex"], 1) << "the level ran to its end and the next began";
    // The answers number one more than the lines of kPlay, the last being the state, hence the
    // check on i before kPlay is read for the message.
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i], second[i])
            << "line " << i << ": " << (i < kPlay.size() ? kPlay[i] : "state");
    }
}

// A window run feeds wall-clock frame times, resizes and held keys; the replay takes the same
// steps.
TEST_F(ReplayTest, ARunWithItsOwnFrameTimesAndAResizeReplaysToTheSameState) {
    const std::filesystem::path recording = folder_ / "window.rec";
    Json recorded;
    MonstersVM::ResetForTests();
    // Lines that earlier tests in this process left behind belong to no run here.
    engine::Log::TakeNew();
    {
        app::CommandLine options;
        options.seed = 21;
        options.dataDir = (folder_ / "window").string();
        options.recordFile = recording.string();
        app::GameApp game(options);
        ASSERT_TRUE(game.IsRecording());
        engine::Input& input = game.Services().Input();
        for (int frame = 0; frame < 240; ++frame) {
            // Input queued before a step is there for that step: the key goes down ahead of step
            // 30 and up ahead of step 33, so it is held through steps 30, 31 and 32. The resize
            // falls in the same frame.
            if (frame == 30) {
                game.Services().SetScreenSize({600, 1000});
                input.QueueKeyChange("a", true);
            }
            if (frame == 33) {
                input.QueueKeyChange("a", false);
            }
            // Presses fall on frames 10, 50, 90, 130, 170 and 210, each released two frames later.
            // The first tap comes before the resize and the rest after it, at the same
            // coordinates.
            if (frame % 40 == 10) {
                input.QueuePointer(engine::Input::PointerAction::Down, {100.0f, 90.0f});
            }
            if (frame % 40 == 12) {
                input.QueuePointer(engine::Input::PointerAction::Up, {100.0f, 90.0f});
            }
            // Frame times run from 0.01 to 0.0148 seconds in a cycle of 17, so a replay that
            // assumed one fixed step would end at another time.
            game.Step(0.01f + 0.0003f * static_cast<float>(frame % 17));
        }
        recorded = app::StateReport(game).Build();
        game.Shutdown();
    }
    // Without this reset the replayed game could find the recorded game's board still in memory,
    // and the comparison would prove nothing about the file.
    MonstersVM::ResetForTests();
    ASSERT_GE(recorded["board"].size(), 3u) << "the taps bought monsters";

    std::string error;
    std::optional<app::Recording> loaded = app::Recording::Load(recording, error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->frames, 240);
    // The recording is moved out here, so loaded must not be read after this line; its frame count
    // is checked before.
    const app::Replay replay(std::move(*loaded));
    app::GameApp game(replay.Options());
    replay.Play(game);
    Json replayed = app::StateReport(game).Build();
    game.Shutdown();
    MonstersVM::ResetForTests();
    // Time is compared on its own first, so that a difference in steps shows up as two numbers
    // before the full reports are printed.
    EXPECT_EQ(replayed["time"], recorded["time"]);
    EXPECT_EQ(replayed, recorded);
}

TEST_F(ReplayTest, ARecordingAimedAtTheGamesOwnFilesIsRefusedAndTheyStayWhole) {
    const std::filesystem::path data = folder_ / "data";
    Run(data, {"--dev"});
    const std::filesystem::path settings = data / "settings.json";
    const std::filesystem::path save = data / "Saves" / "Monsters.txt";
    const std::string settingsBefore = engine::FileSystem::ReadRegular(settings).text;
    const std::string saveBefore = engine::FileSystem::ReadRegular(save).text;
    // An empty save would make the comparison at the end pass without showing that anything was
    // kept.
    ASSERT_FALSE(saveBefore.empty());

    for (const std::filesystem::path& target : {settings, save}) {
        // The game says why on its error stream and stops before it plays.
        GameProcess game(data, 9, {"--record", target.string()});
        EXPECT_NE(game.Quit(), 0) << target;
    }
    EXPECT_EQ(engine::FileSystem::ReadRegular(settings).text, settingsBefore);
    EXPECT_EQ(engine::FileSystem::ReadRegular(save).text, saveBefore);
}

TEST_F(ReplayTest, AFileThatIsNoRecordingIsRefusedWithItsLine) {
    const std::string header =
        R"({"mergelingsRecording":1,"seed":3,"width":540,"height":960,"board":null})";
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {"", "empty"},
        {"{\"seed\":3}\n", "line 1"},
        {header + "\nnot json\n", "line 2"},
        {header + "\n{\"f\":5,\"key\":\"a\"}\n{\"f\":4,\"key\":\"a\"}\n", "backwards"},
        {header + "\n{\"f\":-1,\"key\":\"a\"}\n", "frame number"},
        {header + "\n{\"f\":1,\"pointer\":\"sideways\",\"x\":1,\"y\":1}\n", "pointer"},
        {header + "\n{\"f\":1,\"dt\":1e300}\n", "frame time"},
        {header + "\n{\"f\":1,\"size\":[0,5]}\n", "screen size"},
        // A run would step these for ever, or far past a day of play.
        {header + "\n{\"end\":1e12}\n", "\"end\""},
        {header + "\n{\"end\":-3}\n", "\"end\""},
        {header + "\n{\"end\":2.5}\n", "\"end\""},
        {header + "\n{\"end\":\"9\"}\n", "\"end\""},
        {header + "\n{\"f\":1e12,\"key\":\"a\"}\n", "frame number"},
        {header + "\n{\"f\":1,\"pointer\":\"down\",\"x\":1e30,\"y\":1}\n", "pointer"},
    };
    for (const auto& bad : cases) {
        const std::filesystem::path file = folder_ / "bad.rec";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load opens the file. Truncating removes the previous case's text.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bad.text;
        std::string error;
        EXPECT_FALSE(app::Recording::Load(file, error)) << bad.text;
        EXPECT_NE(error.find(bad.reason), std::string::npos) << error;
    }
}

TEST_F(ReplayTest, OnlyARegularFileOfBoundedSizeIsReadAsARecording) {
    const std::filesystem::path fifo = folder_ / "waits-for-ever.rec";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path huge = folder_ / "huge.rec";
    {
        std::ofstream out(huge, std::ios::binary);
        out << R"({"mergelingsRecording":1,"width":540,"height":960})" << '\n';
    }
    // The stream above is closed by its block before the file is resized. 65 shifted left by 20 is
    // 65 MiB, and the valid-looking first line leaves size as the reason for refusal.
    std::filesystem::resize_file(huge, 65u << 20);  // a sparse file past the cap
    const struct {
        std::filesystem::path file;
        std::string reason;
    } cases[] = {
        {"/dev/zero", "not a regular file"},  // endless: would grow without bound
        {fifo, "not a regular file"},         // no writer: opening would wait for ever
        {folder_, "folder"},
        {huge, "more than"},
        {folder_ / "missing.rec", "no such file"},
    };
    // Each refusal has to give its reason and also name the file. A loader that opened the pipe
    // and waited would hang the test here rather than fail it.
    for (const auto& bad : cases) {
        std::string error;
        EXPECT_FALSE(app::Recording::Load(bad.file, error)) << bad.file;
        EXPECT_NE(error.find(bad.reason), std::string::npos) << error;
        EXPECT_NE(error.find(bad.file.string()), std::string::npos) << error;
    }
}

}  // namespace
