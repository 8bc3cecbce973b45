/*
 * Plays a recorded run back through a headless game. The stored texts of the recording are first
 * written into a temporary folder, the options then point a new game at that folder, and the frame
 * loop feeds it the recorded inputs and frame times. The order matters: the folder must be filled
 * before the game is constructed and must outlive it.
 */
#include "app/replay/Replay.h"

#include <istream>
#include <map>
#include <ostream>

#include "app/driver/AutomationDriver.h"
#include "app/driver/StateReport.h"
#include "app/modes/GameApp.h"
#include "board/save/MonstersData.h"
#include "board/save/SaveFolder.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SettingsStore.h"

namespace app {
namespace {

// An absent text writes nothing, so the folder stays without that file, while a present but empty
// text still goes to Replace.
void WriteStored(const std::filesystem::path& file, const std::optional<std::string>& text) {
    if (!text) {
        return;
    }
    std::error_code ignored;
    // The board file lies one folder below the data folder, so its parent has to be made first.
    std::filesystem::create_directories(file.parent_path(), ignored);
    engine::FileSystem::Replace(file, *text);
}

void Queue(GameApp& game, const Recording::Event& event) {
    switch (event.kind) {
        case Recording::Event::Kind::Pointer:
            game.Services().Input().QueuePointer(event.action, event.position);
            break;
        case Recording::Event::Kind::Key:
            game.Services().Input().QueueKey(event.key);
            break;
        case Recording::Event::Kind::KeyChange:
            game.Services().Input().QueueKeyChange(event.key, event.down);
            break;
        case Recording::Event::Kind::ScreenSize:
            game.Services().SetScreenSize(event.size);
            break;
    }
}

}  // namespace

Replay::Replay(Recording recording)
    : recording_(std::move(recording)),
      folder_(engine::DataFolder::MakeTemporary("mergelings-replay")) {
    // The parameter has been moved from by now, so the texts are read from the member.
    WriteStored(folder_ / engine::SettingsStore::kFileName, recording_.settingsText);
    WriteStored(
        folder_ / SaveFolder::kFolderName / (std::string(MonstersData::SAVE_FILE_NAME) + ".txt"),
        recording_.boardText);
}

Replay::~Replay() {
    // With an error code, a failed removal is not thrown out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

CommandLine Replay::Options() const {
    CommandLine options;
    options.headless = true;
    options.seed = recording_.seed;
    options.width = recording_.width;
    options.height = recording_.height;
    options.dev = recording_.dev;
    options.demo = recording_.demo;
    options.demoScene = recording_.demoScene;
    options.dataDir = folder_.string();
    return options;
}

void Replay::Play(GameApp& game) const {
    const std::map<std::int64_t, float> frameTimes(recording_.frameTimes.begin(),
                                                   recording_.frameTimes.end());
    std::size_t next = 0;
    for (std::int64_t frame = 0; frame < recording_.frames; ++frame) {
        // The index carries on from frame to frame, so events must be stored in ascending frame
        // order. Events at frames 0, 0 and 2 give two inputs before the first step, none before
        // the second and one before the third.
        for (; next < recording_.events.size() && recording_.events[next].frame <= frame; ++next) {
            Queue(game, recording_.events[next]);
        }
        const auto time = frameTimes.find(frame);
        // A frame without a recorded time takes the fixed one.
        game.Step(time == frameTimes.end() ? GameApp::kFixedFrameTime : time->second);
    }
}

int Replay::Run(const CommandLine& options, std::istream& in, std::ostream& out,
                std::ostream& errors) {
    std::string error;
    std::optional<Recording> recording = Recording::Load(options.replayFile, error);
    if (!recording) {
        errors << "mergelings: " << error << "\n";
        return 2;
    }
    // Declared before the game, so it is destroyed after it and the folder lasts as long as the
    // game.
    const Replay replay(std::move(*recording));
    CommandLine replayOptions = replay.Options();
    replayOptions.script = options.script;
    GameApp game(replayOptions);
    replay.Play(game);
    if (options.script) {
        AutomationDriver(game).Run(in, out);
        return 0;
    }
    out << engine::json::Dump(StateReport(game).Build()) << '\n';
    game.Shutdown();
    return 0;
}

}  // namespace app
