#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace GameFrame {

/// The rewarded break our own advertising service shows: a full-screen view with a countdown over
/// a showcase and a close button. While it is open the game behind it is paused (its time
/// scale is 0) and its view takes every press. Watched to the end it answers true, closed early
/// false; each opening answers once.
class RewardBreak : public engine::Component {
  public:
    /// One card of the showcase.
    struct ShowcaseEntry {
        std::string label;
        engine::Vec4 color{1, 1, 1, 1};
    };
    /// A card of the view: its background and its label.
    struct ShowcaseCard {
        engine::ui::Image* back = nullptr;
        engine::ui::Text* label = nullptr;
    };
    static constexpr float kMinSeconds = 1.0f;
    static constexpr float kMaxSeconds = 30.0f;

    struct Authoring {
        /// Shown while open, above everything else, and taking every press.
        engine::GameObject* view = nullptr;
        /// Shows the whole seconds left.
        engine::ui::Text* countdownText = nullptr;
        /// Ends the break early.
        engine::ui::Button* closeButton = nullptr;
        /// Filled from strongestMonsters at each opening; cards without an entry are hidden.
        std::vector<ShowcaseCard> showcase{};
        /// Optional: what the showcase shows, strongest first.
        std::function<std::vector<ShowcaseEntry>()> strongestMonsters{};
        /// How long the break runs; 1 to 30. [s of real time]
        float durationSeconds = 5.0f;
    };
    void Configure(const Authoring& authoring);

    /// The answer of each opening: true when watched to its end.
    engine::CallbackList<bool> OnFinished;

    /// Opens the break and pauses the game; does nothing while a break is open.
    void Open();
    /// Closes an open break early; it answers false.
    void CloseEarly();

    bool IsOpen() const { return _isOpen; }
    /// Real time left in the open break. [s]
    float SecondsLeft() const { return _secondsLeft; }
    float DurationSeconds() const { return _durationSeconds; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Finish(bool watched);
    void FillShowcase();
    /// Shifts the first shown cards so that, fewer than all, they stand centred.
    void CentreShownCards(std::size_t shown);
    void ShowCountdown();

    engine::Ref<engine::GameObject> _view;
    engine::Ref<engine::ui::Text> _countdownText;
    engine::Ref<engine::ui::Button> _closeButton;
    struct HeldCard {
        engine::Ref<engine::ui::Image> back;
        engine::Ref<engine::ui::Text> label;
        /// Where the card stands in the full row. [canvas units]
        engine::Vec2 place{0.0f};
    };
    std::vector<HeldCard> _showcase;
    std::function<std::vector<ShowcaseEntry>()> _strongestMonsters;
    float _durationSeconds = 5.0f;

    bool _isOpen = false;
    float _secondsLeft = 0.0f;
    /// The game's time scale before the break paused it, given back when it ends.
    float _timeScaleBefore = 1.0f;
};

}  // namespace GameFrame
