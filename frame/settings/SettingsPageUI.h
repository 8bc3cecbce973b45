#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "frame/pages/PageUI.h"
#include "frame/settings/SwitchButton.h"
#include "frame/sound/AudioDataManager.h"

namespace engine::ui {
class Button;
}

namespace GameFrame {

/// The settings page: music, sound-effects and vibration switches and a back button. Music and
/// sound-effects changes go to the sound catalogue, vibration changes to vibrationsEnabled.
class SettingsPageUI : public PageUI {
  public:
    /// Whether haptic impacts are given; shared by the whole program, true at start.
    inline static bool vibrationsEnabled = true;

    /// Every member is required.
    struct Authoring {
        PageUI::Authoring page;
        /// Switched by the music and the sound-effects switches.
        std::shared_ptr<AudioDataManager> audioDataManager;
        engine::Ref<engine::ui::Button> buttonBack;
        engine::Ref<SwitchButton> musicSwitchButton;
        engine::Ref<SwitchButton> sfxSwitchButton;
        engine::Ref<SwitchButton> vibrationSwitchButton;
    };
    void Configure(const Authoring& authoring);

    /// Back to the main page, with the one-entry list [true].
    void OpenMainMenu();
    void SetActiveMusic(bool isActive);
    void SetActiveSFX(bool isActive);
    void SetActiveVibration(bool isActive);

    void OnEnable() override;
    void OnDisable() override;

  private:
    /// Brings the stored switch states to the flags at once: the switches sit under the hidden
    /// page and would otherwise restore themselves only when the page first shows.
    void RestoreSavedSwitches();

    std::shared_ptr<AudioDataManager> _audioDataManager;
    engine::Ref<engine::ui::Button> _buttonBack;
    engine::Ref<SwitchButton> _musicSwitchButton;
    engine::Ref<SwitchButton> _sfxSwitchButton;
    engine::Ref<SwitchButton> _vibrationSwitchButton;
};

}  // namespace GameFrame
