/*
 * Ties the overlay's visibility to the state of play. A level load and a press both end in
 * SetActiveMain, which updates the canvas group and then raises the game-start channel.
 */
#include "frame/pages/UIFakeMainScreen.h"

#include "engine/core/Assert.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

namespace GameFrame {

void UIFakeMainScreen::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.levelChangedEvent, "the start overlay has no level-changed channel");
    ENGINE_ASSERT(authoring.startGameEvent, "the start overlay has no game-start channel");
    ENGINE_ASSERT(authoring.canvasGroup, "the start overlay has no canvas group");
    _levelChangedEvent = authoring.levelChangedEvent;
    _startGameEvent = authoring.startGameEvent;
    _canvasGroup = authoring.canvasGroup;
}

void UIFakeMainScreen::Awake() {
    if (_levelChangedEvent) {
        _levelChangedEvent->OnLevelChanged.Add(
            this, "hide on level change",
            [this](const LevelData& /*data*/) { SetActiveMain(false); });
    }
}

void UIFakeMainScreen::OnPointerDown(const engine::PointerEvent& /*event*/) {
    if (_isActiveFakeScreen) {
        SetActiveMain(false);
    }
}

// There is no check for an unchanged state, so a repeated call raises the channel again. The raise
// does not depend on the group: play is still announced when the canvas group is gone.
void UIFakeMainScreen::SetActiveMain(bool isActive) {
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetBlocksRaycasts(isActive);
        group->SetInteractable(isActive);
        // The zero duration leaves no gradual fade.
        engine::ui::TweenFade(*group, isActive ? 1.0f : 0.0f, 0.0f);
    }
    if (_startGameEvent) {
        _startGameEvent->Raise(!isActive);
    }
}

}  // namespace GameFrame
