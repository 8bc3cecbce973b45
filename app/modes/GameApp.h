#pragma once

#include <functional>
#include <memory>

#include "app/modes/CommandLine.h"
#include "app/replay/InputRecorder.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"

namespace app {

/// One run of the game: its services and its scene, built from the authoring data. The window
/// mode, the automation driver and the tests all drive it by stepping frames.
class GameApp {
  public:
    static constexpr float kFixedFrameTime = 1.0f / 60.0f;

    /// Makes the services (with recording audio and haptics unless given) and the scene.
    explicit GameApp(const CommandLine& options, std::unique_ptr<engine::Audio> audio = nullptr,
                     std::unique_ptr<engine::Haptics> haptics = nullptr);
    ~GameApp();

    engine::Services& Services() { return *services_; }
    engine::Scene& Scene() { return *scene_; }
    const CommandLine& Options() const { return options_; }

    void Step(float frameTime = kFixedFrameTime);
    /// While set, hears the wall-clock seconds every frame step took (the autoplay bot's
    /// timing figures); an empty function stops it.
    void SetFrameTimeSink(std::function<void(double)> sink) { frameTimeSink_ = std::move(sink); }
    /// Whether the run's inputs are being written to the --record file.
    bool IsRecording() const { return recorder_ != nullptr; }
    /// Ends the run: the scene is torn down, then every stored file that changed is written
    /// (tried once more after a failure); a failure is logged. Scene() must not be used
    /// afterwards.
    void Shutdown();
    /// Returns once the stored files of every frame so far are written (the writer thread
    /// writes them off the frame).
    void WaitForStoredFiles();
    /// Whether everything the player did is on disk (after Shutdown: whether the run ends saved).
    bool ProgressSaved() const { return !services_->ProgressNotSaved(); }

  private:
    CommandLine options_;
    std::unique_ptr<InputRecorder> recorder_;
    std::unique_ptr<engine::Services> services_;
    std::unique_ptr<engine::Scene> scene_;
    std::function<void(double)> frameTimeSink_;
};

}  // namespace app
