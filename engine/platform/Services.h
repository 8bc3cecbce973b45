#pragma once

#include <filesystem>
#include <memory>

#include "engine/platform/Audio.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Input.h"
#include "engine/platform/SettingsStore.h"

namespace engine {

class Scene;

/// The platform services of one run: settings store, data folder, input, audio and haptics.
/// One set is current at a time (the app's, or a test fixture's); game code that has no object
/// at hand, such as the data assets, reaches them through Current().
class Services {
  public:
    /// A journal the last run left in dataFolder is applied before any stored file is read;
    /// settingsRanges bounds what the settings file may hold.
    Services(std::filesystem::path dataFolder, std::unique_ptr<Audio> audio,
             std::unique_ptr<Haptics> haptics, SettingsStore::Ranges settingsRanges = {});
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    /// The current set; null when none was made current.
    static Services* Current();
    void MakeCurrent();

    const std::filesystem::path& DataFolder() const { return dataFolder_; }
    SettingsStore& Settings() { return settings_; }
    /// The commit point of the stored files; MakeCurrent makes their commits go through it.
    StoredFileJournal& Journal() { return journal_; }
    /// Whether the stored files could not be written: what the player did lately is not kept.
    bool ProgressNotSaved() const { return journal_.Failing(); }
    engine::Input& Input() { return input_; }
    engine::Audio& Audio() { return *audio_; }
    engine::Haptics& Haptics() { return *haptics_; }
    void SetAudio(std::unique_ptr<engine::Audio> audio) { audio_ = std::move(audio); }
    void SetHaptics(std::unique_ptr<engine::Haptics> haptics) { haptics_ = std::move(haptics); }
    /// The screen (window or headless frame) size in pixels.
    glm::ivec2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(glm::ivec2 size) { screenSize_ = size; }
    /// Whether the development keys are live (--dev).
    bool DevMode() const { return devMode_; }
    void SetDevMode(bool dev) { devMode_ = dev; }

    /// Hooks the services into a scene's frame loop: input before the per-frame hooks, the
    /// stored files changed during a frame (the settings among them) committed at its end.
    void Attach(Scene& scene);

  private:
    std::filesystem::path dataFolder_;
    /// Before the settings: it is applied before they are read.
    StoredFileJournal journal_;
    SettingsStore settings_;
    engine::Input input_;
    std::unique_ptr<engine::Audio> audio_;
    std::unique_ptr<engine::Haptics> haptics_;
    glm::ivec2 screenSize_{540, 960};
    bool devMode_ = false;
};

}  // namespace engine
