/*
 * Keeps a control's press state and fades its target graphic to the colour of its current state.
 * State is worked out anew at each call from the interactable switch, the groups above, the press
 * and the event system's selection. Update compares that colour with the running fade's goal, so a
 * change from any of these sources starts a fade without a notification.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::StateOf(gameObject()).interactable;
}

SelectionState Selectable::State() const {
    // The order sets the priority: a control disabled in mid-press looks disabled although the
    // press is still recorded.
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (pressed_) {
        return SelectionState::Pressed;
    }
    const UiEventSystem* events = scene().FindService<UiEventSystem>();
    if (events && events->Selected() == this) {
        return SelectionState::Selected;
    }
    return SelectionState::Normal;
}

Vec4 Selectable::StateColor() const {
    Vec4 color = colors_.normalColor;
    switch (State()) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            color = colors_.highlightedColor;
            break;
        case SelectionState::Pressed:
            color = colors_.pressedColor;
            break;
        case SelectionState::Selected:
            color = colors_.selectedColor;
            break;
        case SelectionState::Disabled:
            color = colors_.disabledColor;
            break;
    }
    // A multiplier above 1 can overshoot: 0.8 times 2 is cut to 1. Alpha is multiplied as well.
    return glm::clamp(color * colors_.colorMultiplier, Vec4(0.0f), Vec4(1.0f));
}

void Selectable::Awake() {
    RectTransform::Ensure(gameObject());
    // A graphic set before Awake is kept.
    if (!targetGraphic_) {
        targetGraphic_.Reset(gameObject().GetComponent<Graphic>());
    }
}

void Selectable::OnEnable() {
    // A control shown again starts in its present look, without a fade from a stale one.
    fadeFrom_ = fadeTo_ = StateColor();
    // A full elapsed time marks the fade as finished, so the next line applies the colour at once.
    fadeElapsed_ = colors_.fadeDuration;
    UpdateTint(0.0f);
}

void Selectable::Update() {
    // Unscaled time keeps the fades running while the game's time is slowed or stopped.
    UpdateTint(Time().UnscaledDeltaTime());
}

void Selectable::OnDisable() {
    // Otherwise a release missed while disabled would leave the control pressed when it is shown
    // again.
    pressed_ = false;
}

void Selectable::OnPointerDown(const PointerEvent&) {
    if (IsInteractable()) {
        pressed_ = true;
    }
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
}

void Selectable::UpdateTint(float realDeltaTime) {
    Graphic* graphic = targetGraphic_.Get();
    if (!graphic) {
        return;
    }
    const Vec4 target = StateColor();
    if (target != fadeTo_) {
        // Starting from the tint now shown lets a fade interrupted halfway turn to its new goal
        // without a jump.
        fadeFrom_ = graphic->Tint();
        fadeTo_ = target;
        fadeElapsed_ = 0.0f;
    }
    fadeElapsed_ += realDeltaTime;
    // A duration of zero switches at once and avoids dividing by it. With 0.1 seconds, 0.05
    // elapsed gives an even mix.
    const float t = colors_.fadeDuration <= 0.0f
                        ? 1.0f
                        : std::clamp(fadeElapsed_ / colors_.fadeDuration, 0.0f, 1.0f);
    graphic->SetTint(glm::mix(fadeFrom_, fadeTo_, t));
}

}  // namespace engine::ui
