/*
 * Pauses the game behind a timed view and reports whether the countdown ran out. Open saves the
 * time scale, stops game time, fills the cards and shows the view. Update counts down in real time
 * and CloseEarly cuts the wait short; both end in Finish, which restores the time scale and raises
 * the answer. _isOpen guards these paths. Awake must record the cards' places before the first
 * opening, because centring starts from them.
 */
#include "frame/ads/RewardBreak.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace GameFrame {

void RewardBreak::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.view && authoring.countdownText && authoring.closeButton,
                  "reward break: its view, countdown and close button are required");
    ENGINE_ASSERT(
        authoring.durationSeconds >= kMinSeconds && authoring.durationSeconds <= kMaxSeconds,
        "reward break: it lasts 1 to 30 s");
    _view.Reset(authoring.view);
    _countdownText.Reset(authoring.countdownText);
    _closeButton.Reset(authoring.closeButton);
    for (const ShowcaseCard& card : authoring.showcase) {
        ENGINE_ASSERT(card.back && card.label, "reward break: a showcase card is incomplete");
        // The raw pointers become references here; place stays zero until Awake reads it from the
        // card's RectTransform.
        _showcase.push_back(
            {engine::Ref<engine::ui::Image>(card.back), engine::Ref<engine::ui::Text>(card.label)});
    }
    _strongestMonsters = authoring.strongestMonsters;
    _durationSeconds = authoring.durationSeconds;
}

void RewardBreak::Awake() {
    for (HeldCard& card : _showcase) {
        if (const engine::ui::Image* back = card.back.Get()) {
            if (const auto* rect = back->gameObject().GetComponent<engine::ui::RectTransform>()) {
                // Recorded before CentreShownCards moves anything, so it remains the card's
                // position in the full row.
                card.place = rect->AnchoredPosition();
            }
        }
    }
    if (engine::GameObject* view = _view.Get()) {
        view->SetActive(false);
    }
}

void RewardBreak::OnEnable() {
    if (engine::ui::Button* button = _closeButton.Get()) {
        button->OnClick.Add(this, &RewardBreak::CloseEarly);
    }
}

void RewardBreak::OnDisable() {
    if (engine::ui::Button* button = _closeButton.Get()) {
        button->OnClick.Remove(this, &RewardBreak::CloseEarly);
    }
    // A break cut off by its own disabling gives the game its time back and answers nothing.
    if (_isOpen) {
        _isOpen = false;
        scene().Clock().SetTimeScale(_timeScaleBefore);
    }
}

void RewardBreak::Open() {
    // Besides ignoring a repeated request, this protects _timeScaleBefore: a second pass would
    // save the paused scale of 0, and the game would stay stopped after the break.
    if (_isOpen) {
        return;
    }
    _isOpen = true;
    _secondsLeft = _durationSeconds;
    _timeScaleBefore = Time().TimeScale();
    scene().Clock().SetTimeScale(0.0f);
    // Cards and countdown are filled before the view becomes active, so it does not appear with
    // the previous opening's content.
    FillShowcase();
    ShowCountdown();
    if (engine::GameObject* view = _view.Get()) {
        view->SetActive(true);
    }
}

// The check keeps a press on an already closed break from raising an answer or restoring an old
// time scale.
void RewardBreak::CloseEarly() {
    if (_isOpen) {
        Finish(false);
    }
}

void RewardBreak::Update() {
    if (!_isOpen) {
        return;
    }
    // Real time: the game's own clock stands still while the break runs.
    _secondsLeft = std::max(0.0f, _secondsLeft - Time().UnscaledDeltaTime());
    ShowCountdown();
    if (_secondsLeft <= 0.0f) {
        Finish(true);
    }
}

// Shared end of both outcomes. _isOpen is cleared first, which also lets a listener's call to Open
// get past its guard.
void RewardBreak::Finish(bool watched) {
    _isOpen = false;
    scene().Clock().SetTimeScale(_timeScaleBefore);
    if (engine::GameObject* view = _view.Get()) {
        view->SetActive(false);
    }
    // Answered after the break has closed, so that a listener may open the next one.
    OnFinished.Raise(watched);
}

void RewardBreak::FillShowcase() {
    // The source function is optional, and calling an empty std::function would throw; without one
    // the list is empty and the cards are hidden.
    const std::vector<ShowcaseEntry> entries =
        _strongestMonsters ? _strongestMonsters() : std::vector<ShowcaseEntry>{};
    for (std::size_t i = 0; i < _showcase.size(); ++i) {
        engine::ui::Image* back = _showcase[i].back.Get();
        engine::ui::Text* label = _showcase[i].label.Get();
        if (back == nullptr || label == nullptr) {
            continue;
        }
        // Entries map to cards by index. Surplus entries are dropped and surplus cards are hidden,
        // hence the smaller of the two sizes passed on below.
        const bool shown = i < entries.size();
        back->gameObject().SetActive(shown);
        if (shown) {
            back->SetColor(entries[i].color);
            label->SetText(entries[i].label);
        }
    }
    CentreShownCards(std::min(entries.size(), _showcase.size()));
}

// Shifts the shown cards by the difference between the average place of the full row and that of
// the shown part. For places at x -200, 0 and 200 with two shown, the averages are 0 and -100, so
// both move by 100 and stand at -100 and 100. With the whole row shown, the shift is zero apart
// from rounding.
void RewardBreak::CentreShownCards(std::size_t shown) {
    // Also avoids dividing by zero in the average of the shown cards.
    if (shown == 0) {
        return;
    }
    engine::Vec2 all{0.0f};
    engine::Vec2 first{0.0f};
    for (std::size_t i = 0; i < _showcase.size(); ++i) {
        all += _showcase[i].place / static_cast<float>(_showcase.size());
        if (i < shown) {
            first += _showcase[i].place / static_cast<float>(shown);
        }
    }
    for (std::size_t i = 0; i < shown; ++i) {
        if (engine::ui::Image* back = _showcase[i].back.Get()) {
            if (auto* rect = back->gameObject().GetComponent<engine::ui::RectTransform>()) {
                // Computed from the stored place rather than the current position, so shifts do
                // not add up over repeated openings.
                rect->SetAnchoredPosition(_showcase[i].place + (all - first));
            }
        }
    }
}

void RewardBreak::ShowCountdown() {
    if (engine::ui::Text* text = _countdownText.Get()) {
        // Rounding up means 4.2 s left reads "5", and "0" appears only once the time has run out.
        text->SetText(std::to_string(static_cast<int>(std::ceil(_secondsLeft))));
    }
}

}  // namespace GameFrame
