/*
 * Connects the settings page's controls to the flags they change. While the page is enabled, each
 * switch reports to its own handler, which passes the state on to the sound catalogue or to the
 * shared vibration flag. Enabling also restores the saved switch states, and the back button asks
 * the page controller for the main page.
 */
#include "frame/settings/SettingsPageUI.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "frame/pages/MainPageUI.h"
#include "frame/settings/SwitchSaver.h"

namespace GameFrame {

void SettingsPageUI::Configure(const Authoring& authoring) {
    // The base page takes its own part of the authoring; the checks below cover only what this
    // page adds.
    PageUI::Configure(authoring.page);
    ENGINE_ASSERT(authoring.audioDataManager, "the settings page has no sound catalogue");
    ENGINE_ASSERT(authoring.buttonBack, "the settings page has no back button");
    ENGINE_ASSERT(
        authoring.musicSwitchButton && authoring.sfxSwitchButton && authoring.vibrationSwitchButton,
        "the settings page misses one of its three switches");
    _audioDataManager = authoring.audioDataManager;
    _buttonBack = authoring.buttonBack;
    _musicSwitchButton = authoring.musicSwitchButton;
    _sfxSwitchButton = authoring.sfxSwitchButton;
    _vibrationSwitchButton = authoring.vibrationSwitchButton;
}

void SettingsPageUI::OnEnable() {
    if (engine::ui::Button* back = _buttonBack.Get()) {
        back->OnClick.Add(this, &SettingsPageUI::OpenMainMenu);
    }
    if (SwitchButton* music = _musicSwitchButton.Get()) {
        music->OnChange.Add(this, &SettingsPageUI::SetActiveMusic);
    }
    if (SwitchButton* sfx = _sfxSwitchButton.Get()) {
        sfx->OnChange.Add(this, &SettingsPageUI::SetActiveSFX);
    }
    if (SwitchButton* vibration = _vibrationSwitchButton.Get()) {
        vibration->OnChange.Add(this, &SettingsPageUI::SetActiveVibration);
    }
    // Comes after the subscriptions above, so that changes the switches report during the restore
    // reach the handlers.
    RestoreSavedSwitches();
}

// Removes exactly the handlers that OnEnable added. Without this, hiding and showing the page
// would make one press of a switch call its handler twice.
void SettingsPageUI::OnDisable() {
    if (engine::ui::Button* back = _buttonBack.Get()) {
        back->OnClick.Remove(this, &SettingsPageUI::OpenMainMenu);
    }
    if (SwitchButton* music = _musicSwitchButton.Get()) {
        music->OnChange.Remove(this, &SettingsPageUI::SetActiveMusic);
    }
    if (SwitchButton* sfx = _sfxSwitchButton.Get()) {
        sfx->OnChange.Remove(this, &SettingsPageUI::SetActiveSFX);
    }
    if (SwitchButton* vibration = _vibrationSwitchButton.Get()) {
        vibration->OnChange.Remove(this, &SettingsPageUI::SetActiveVibration);
    }
}

// Reaches each saver through its switch's object. A switch that is gone or has no SwitchSaver is
// passed over, and the others are still restored.
void SettingsPageUI::RestoreSavedSwitches() {
    for (const engine::Ref<SwitchButton>& each :
         {_musicSwitchButton, _sfxSwitchButton, _vibrationSwitchButton}) {
        if (SwitchButton* button = each.Get()) {
            if (SwitchSaver* saver = button->gameObject().GetComponent<SwitchSaver>()) {
                saver->Restore();
            }
        }
    }
}

// Without a page controller the press has no effect and the page stays as it is.
void SettingsPageUI::OpenMainMenu() {
    if (IPageUIController* pages = PageController()) {
        pages->SwitchPageOn<MainPageUI>({true});
    }
}

void SettingsPageUI::SetActiveMusic(bool isActive) {
    if (_audioDataManager) {
        _audioDataManager->SetIsMusicOn(isActive);
    }
}

void SettingsPageUI::SetActiveSFX(bool isActive) {
    if (_audioDataManager) {
        _audioDataManager->SetIsSoundsOn(isActive);
    }
}

// Writes a static flag, so the choice holds for the whole program and outlasts this page object.
// Unlike the two sound handlers, it needs no catalogue.
void SettingsPageUI::SetActiveVibration(bool isActive) {
    vibrationsEnabled = isActive;
}

}  // namespace GameFrame
