#include "engine/platform/Services.h"

#include "engine/core/Scene.h"

namespace engine {
namespace {
Services* current = nullptr;
}  // namespace

Services::Services(std::filesystem::path dataFolder, std::unique_ptr<engine::Audio> audio,
                   std::unique_ptr<engine::Haptics> haptics)
    : dataFolder_(std::move(dataFolder)),
      settings_(dataFolder_),
      audio_(audio ? std::move(audio) : std::make_unique<RecordingAudio>()),
      haptics_(haptics ? std::move(haptics) : std::make_unique<RecordingHaptics>()) {}

Services::~Services() {
    if (current == this) {
        current = nullptr;
    }
}

Services* Services::Current() { return current; }

void Services::MakeCurrent() { current = this; }

void Services::Attach(Scene& scene) {
    scene.AddFrameHook(FrameStep::Input, [this] { input_.BeginFrame(); });
    // Files of things the player owns (the board) first, then the settings with the coins.
    scene.AddFrameHook(FrameStep::PersistSaves,
                       [] { Persistable::PersistChanged(Persistable::kOwnedThingsRank); });
    scene.AddFrameHook(FrameStep::PersistSettings, [this] { settings_.PersistIfChanged(); });
}

}  // namespace engine
