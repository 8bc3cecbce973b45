#include "engine/platform/Services.h"

#include "engine/core/Scene.h"

namespace engine {
namespace {
Services* current = nullptr;
}  // namespace

Services::Services(std::filesystem::path dataFolder, std::unique_ptr<engine::Audio> audio,
                   std::unique_ptr<engine::Haptics> haptics, SettingsStore::Ranges settingsRanges)
    : dataFolder_(std::move(dataFolder)),
      journal_(dataFolder_),
      settings_(dataFolder_, std::move(settingsRanges)),
      audio_(audio ? std::move(audio) : std::make_unique<RecordingAudio>()),
      haptics_(haptics ? std::move(haptics) : std::make_unique<RecordingHaptics>()) {}

Services::~Services() {
    // A flush left for the end of a frame that did not come.
    Persistable::PersistAllUnsaved();
    if (current == this) {
        current = nullptr;
    }
    if (Persistable::Journal() == &journal_) {
        Persistable::UseJournal(nullptr);
    }
}

Services* Services::Current() {
    return current;
}

void Services::MakeCurrent() {
    current = this;
    Persistable::UseJournal(&journal_);
}

void Services::Attach(Scene& scene) {
    scene.AddFrameHook(FrameStep::Input, [this] { input_.BeginFrame(); });
    // One commit of the frame's changes: the board and the settings with the coins together.
    settings_.SetFlushesAtFrameEnd(true);
    scene.AddFrameHook(FrameStep::PersistSettings, [] { Persistable::PersistAllChanged(); });
}

}  // namespace engine
