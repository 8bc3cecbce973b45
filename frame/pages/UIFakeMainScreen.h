#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "frame/events/LevelChangedEvent.h"
#include "frame/events/StartGameEvent.h"

namespace engine::ui {
class CanvasGroup;
}

namespace GameFrame {

/// The start-screen overlay: it hides itself when a level is loaded (or when it is pressed)
/// and thereby starts play.
class UIFakeMainScreen : public engine::Component {
  public:
    /// Every member is required.
    struct Authoring {
        /// A loaded level hides the overlay.
        std::shared_ptr<LevelChangedEvent> levelChangedEvent;
        /// Raised with the start (true) or the pause (false) of play.
        std::shared_ptr<StartGameEvent> startGameEvent;
        /// The overlay's group, faded and made click-through when it hides.
        engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    };
    void Configure(const Authoring& authoring);

    /// Shows (true) or hides (false) the overlay, then raises the start of play with the
    /// opposite: hiding the overlay starts play.
    void SetActiveMain(bool isActive);

    /// Listens to level loads from creation on, for good.
    void Awake() override;
    void OnPointerDown(const engine::PointerEvent& event) override;

  private:
    std::shared_ptr<LevelChangedEvent> _levelChangedEvent;
    std::shared_ptr<StartGameEvent> _startGameEvent;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    bool _isActiveFakeScreen = true;
};

}  // namespace GameFrame
