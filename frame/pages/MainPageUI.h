#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "frame/levels/LevelManagerData.h"
#include "frame/pages/PageUI.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace GameFrame {

/// The page between levels: the level caption and the settings button.
class MainPageUI : public PageUI {
  public:
    void SetLevelManagerData(std::shared_ptr<const LevelManagerData> data) {
        _levelManagerData = std::move(data);
    }
    void SetLevelText(engine::ui::Text* text);
    void SetButtonSettings(engine::ui::Button* button);

    /// The base, then on opening: the caption "Level " and the level number (index + 1), or an
    /// empty caption in random mode.
    void SetActivate(bool value, const PageParameters& parameters) override;
    void OpenSettingsMenu();

    void OnEnable() override;
    void OnDisable() override;

  private:
    std::shared_ptr<const LevelManagerData> _levelManagerData;
    engine::Ref<engine::ui::Text> _levelText;
    engine::Ref<engine::ui::Button> _buttonSettings;
};

}  // namespace GameFrame
