#include "app/modes/GameApp.h"

#include <chrono>
#include <limits>

#include "board/save/MonstersVM.h"
#include "content/GameContent.h"
#include "content/board/BoardAssets.h"
#include "content/fight/FightAssets.h"
#include "demo/DemoScene.h"
#include "demo/FightTestScene.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Persistable.h"
#include "engine/platform/StoredFileWriter.h"
#include "frame/events/ScoreData.h"
#include "frame/levels/LevelManagerData.h"

namespace app {
namespace {

/// What the game's own settings may hold; a file holding anything else is broken.
engine::SettingsStore::Ranges StoredValueRanges() {
    constexpr int kMost = std::numeric_limits<int>::max();
    return {{GameFrame::ScoreData::SCORE_KEY_NAME, {0, kMost}},
            {GameFrame::LevelManagerData::LEVEL_KEY_NAME, {0, kMost}}};
}

}  // namespace

GameApp::GameApp(const CommandLine& options, std::unique_ptr<engine::Audio> audio,
                 std::unique_ptr<engine::Haptics> haptics)
    : options_(options) {
    std::filesystem::path folder = options.dataDir;
    if (folder.empty()) {
        folder = engine::DataFolder::Default("Mergelings", "Mergelings");
        if (folder.empty()) {
            engine::Log::Warning("No persistent data folder; settings and board are not saved");
        }
    }
    if (!folder.empty()) {
        // A --data-dir that does not exist yet is made, so that the first writes can land.
        std::filesystem::path movedAside;
        if (const std::optional<std::string> error =
                engine::FileSystem::EnsureFolder(folder, movedAside)) {
            engine::Log::Error("Cannot make the data folder: " + *error);
        } else if (!movedAside.empty()) {
            engine::Log::Error("The data folder " + folder.string() +
                               " was not a folder; it was kept aside as " + movedAside.string() +
                               ".");
        }
    }
    if (!options.recordFile.empty()) {
        std::string error;
        recorder_ = InputRecorder::Open(options.recordFile, options, folder, error);
        if (!recorder_) {
            engine::Log::Error(error);
        }
    }
    if (options.seed) {
        engine::Random::Global().Seed(*options.seed);
    }
    services_ = std::make_unique<engine::Services>(folder, std::move(audio), std::move(haptics),
                                                   StoredValueRanges());
    services_->SetScreenSize({options.width, options.height});
    services_->SetDevMode(options.dev);
    services_->MakeCurrent();
    // The frame hands its stored files to the writer thread instead of syncing them itself.
    engine::StoredFileWriter::Instance().SetThreaded(true);
    // The board's records are kept for the whole process; a game made after another reads
    // its own folder's.
    MonstersVM::FollowCurrentDataFolder();
    if (recorder_) {
        services_->Input().SetObserver(recorder_.get());
    }
    scene_ = std::make_unique<engine::Scene>();
    services_->Attach(*scene_);
    if (options.demo && options.demoScene == CommandLine::kFightDemo) {
        content::BuildFightTestScene(*scene_);
    } else if (options.demo) {
        BuildDemoScene(*scene_);
    } else {
        content::BuildGame(*scene_);
        // The board's and the fight's content files are read now rather than by the first
        // frame, which copies the first level from them: a good part of that frame otherwise.
        content::BoardAssets::Of(*scene_);
        content::FightAssets::Of(*scene_);
    }
}

GameApp::~GameApp() {
    Shutdown();
    services_.reset();
    engine::StoredFileWriter::Instance().SetThreaded(false);
}

void GameApp::WaitForStoredFiles() {
    engine::StoredFileWriter::Instance().WaitUntilWritten();
}

void GameApp::Step(float frameTime) {
    if (recorder_) {
        recorder_->BeforeStep(frameTime, services_->ScreenSize());
    }
    if (!frameTimeSink_) {
        scene_->RunFrame(frameTime);
        return;
    }
    const auto started = std::chrono::steady_clock::now();
    scene_->RunFrame(frameTime);
    frameTimeSink_(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
}

void GameApp::Shutdown() {
    if (!scene_) {
        return;  // ended already
    }
    if (recorder_) {
        recorder_->Finish();
        services_->Input().SetObserver(nullptr);
    }
    // The scene goes first: its components put back what they hold (a monster in hand) while
    // stopping, and then everything changed is written, the board before the coins.
    scene_.reset();
    engine::Persistable::PersistAllUnsaved();
    if (services_->ProgressNotSaved()) {
        engine::Log::Error(
            "Progress not saved: the stored files cannot be written, and what was "
            "done since the last save is lost now that the game ends.");
    }
}

}  // namespace app
