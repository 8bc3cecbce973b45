/*
 * Fills the level caption whenever the page is switched on and leads to the settings page. The
 * click subscription lasts only while the component is enabled.
 */
#include "frame/pages/MainPageUI.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/settings/SettingsPageUI.h"

namespace GameFrame {

void MainPageUI::SetLevelText(engine::ui::Text* text) {
    _levelText.Reset(text);
}

void MainPageUI::SetButtonSettings(engine::ui::Button* button) {
    _buttonSettings.Reset(button);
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
    PageUI::SetActivate(value, parameters);
    // Also reached when the page was already shown, so switching to it again refreshes the
    // caption. ReOpen does not come through here and leaves the caption as it was.
    if (!value || !_levelManagerData) {
        return;
    }
    // The index is read from the store at this moment: a stored 4 gives "Level 5".
    if (engine::ui::Text* text = _levelText.Get()) {
        // Players count levels from 1.
        text->SetText(_levelManagerData->LevelRandomMode()
                          ? std::string()
                          : "Level " + std::to_string(_levelManagerData->LevelIndex() + 1));
    }
}

void MainPageUI::OpenSettingsMenu() {
    // Null when the page's parent carried no switcher or the switcher has been destroyed.
    if (IPageUIController* pages = PageController()) {
        pages->SwitchPageOn<SettingsPageUI>({});
    }
}

}  // namespace GameFrame
