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
    /// Every member is required.
    struct Authoring {
        PageUI::Authoring page;
        /// The level index and the random-mode switch the caption shows.
        std::shared_ptr<const LevelManagerData> levelManagerData;
        engine::Ref<engine::ui::Text> levelText;
        /// Opens the settings page.
        engine::Ref<engine::ui::Button> buttonSettings;
    };
    void Configure(const Authoring& authoring);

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
