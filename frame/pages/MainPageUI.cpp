/*
 * Shows the level caption and leads to the settings page. The caption is rebuilt from the stored
 * level data on each activation, so a level change has to be stored before this page is switched
 * on. The button is listened to only while the component is enabled.
 */
#include "frame/pages/MainPageUI.h"

#include <string>

#include "engine/core/Assert.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/settings/SettingsPageUI.h"

namespace GameFrame {

void MainPageUI::Configure(const Authoring& authoring) {
    PageUI::Configure(authoring.page);
    ENGINE_ASSERT(authoring.levelManagerData, "the main page has no level data");
    ENGINE_ASSERT(authoring.levelText, "the main page has no level caption");
    ENGINE_ASSERT(authoring.buttonSettings, "the main page has no settings button");
    _levelManagerData = authoring.levelManagerData;
    _levelText = authoring.levelText;
    _buttonSettings = authoring.buttonSettings;
}

void MainPageUI::OnEnable() {
    if (engine::ui::Button* button = _buttonSettings.Get()) {
        button->OnClick.Add(this, &MainPageUI::OpenSettingsMenu);
    }
}

void MainPageUI::OnDisable() {
    if (engine::ui::Button* button = _buttonSettings.Get()) {
        button->OnClick.Remove(this, &MainPageUI::OpenSettingsMenu);
    }
}

void MainPageUI::SetActivate(bool value, const PageParameters& parameters) {
    // The base returns early if the page is already shown, yet the caption below is still
    // refreshed. ReOpen does not pass through here, so a page returned to from the history keeps
    // its old caption.
    PageUI::SetActivate(value, parameters);
    if (!value || !_levelManagerData) {
        return;
    }
    if (engine::ui::Text* text = _levelText.Get()) {
        // Players count levels from 1.
        text->SetText(_levelManagerData->LevelRandomMode()
                          ? std::string()
                          : "Level " + std::to_string(_levelManagerData->LevelIndex() + 1));
    }
}

void MainPageUI::OpenSettingsMenu() {
    // Null when the page's parent had no switcher at creation; the button then does nothing.
    if (IPageUIController* pages = PageController()) {
        pages->SwitchPageOn<SettingsPageUI>({});
    }
}

}  // namespace GameFrame
