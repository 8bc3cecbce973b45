/*
 * Holds a value within a range, shows it through the anchors of a fill and a handle, and lets a
 * pointer drag it. Value changes end in Set, which clamps, redraws and then notifies. A press
 * starts the drag and sets the value at once; Update then follows the pointer until it is let go.
 * The base class runs first in the overridden methods, keeping press state and tint up to date.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Services.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::Set(float value, bool notify) {
    // NaN needs its own case, since clamp's comparisons are all false for it and would let it
    // through.
    const float clamped = std::isnan(value) ? minValue_ : std::clamp(value, minValue_, maxValue_);
    // An unchanged value is not announced but still redrawn, because SetRange can move its
    // fraction: 5 is half of 0 to 10 but a quarter of 0 to 20.
    if (clamped == value_) {
        UpdateVisuals();
        return;
    }
    value_ = clamped;
    UpdateVisuals();
    if (notify) {
        OnValueChanged.Raise(value_);
    }
}

void Slider::SetRange(float minValue, float maxValue) {
    // Written as a negation so that a NaN bound is refused too. Keeping the minimum below the
    // maximum also keeps NormalizedValue from dividing by zero.
    if (!(minValue < maxValue)) {
        return;  // an empty or reversed range has no fractions
    }
    minValue_ = minValue;
    maxValue_ = maxValue;
    // Listeners hear of a new range only if it forces the value to move.
    Set(value_, true);
}

float Slider::NormalizedValue() const {
    return (value_ - minValue_) / (maxValue_ - minValue_);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(minValue_ + (maxValue_ - minValue_) * math::Clamp01(fraction));
}

void Slider::SetFillRect(RectTransform* fill) {
    fill_.Reset(fill);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    handle_.Reset(handle);
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::Update() {
    Selectable::Update();
    if (!dragging_) {
        return;
    }
    Services* services = Services::Current();
    // Ends the drag even when no release event reaches the slider.
    if (!services || !services->Input().PointerHeld()) {
        dragging_ = false;
        return;
    }
    SetFromScreen(services->Input().PointerPosition());
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (IsInteractable()) {
        dragging_ = true;
        SetFromScreen(event.screenPosition);
    }
}

void Slider::OnPointerUp(const PointerEvent& event) {
    Selectable::OnPointerUp(event);
    dragging_ = false;
}

void Slider::SetFromScreen(const Vec2& screen) {
    // The value runs along the area the fill stretches over: the fill's parent, else the slider.
    const RectTransform* fill = fill_.Get();
    const GameObject* area =
        fill && fill->gameObject().Parent() ? fill->gameObject().Parent() : &gameObject();
    const RectTransform* areaRect = area->GetComponent<RectTransform>();
    if (!areaRect) {
        return;
    }
    const Rect rect = areaRect->ScreenRect();
    // An element on no canvas, or behind the camera, also has an empty rectangle; the value then
    // stays as it is.
    if (rect.Width() <= 0.0f) {
        return;
    }
    // For an area from x 100 to 300, a pointer at 150 gives 0.25; one at 350 gives 1.25, which is
    // clamped to 1, so dragging past an end holds that end.
    SetNormalizedValue((screen.x - rect.min.x) / rect.Width());
}

void Slider::UpdateVisuals() {
    const float fraction = NormalizedValue();
    if (RectTransform* fill = fill_.Get()) {
        // Only the horizontal anchors change. With a size delta of 0, a fraction of 0.25 under a
        // parent 200 wide makes the fill 50 wide.
        fill->SetAnchors(Vec2(0.0f, fill->AnchorMin().y), Vec2(fraction, fill->AnchorMax().y));
    }
    if (RectTransform* handle = handle_.Get()) {
        // Equal horizontal anchors keep the handle's width at its size delta while its place moves
        // with the fraction.
        handle->SetAnchors(Vec2(fraction, handle->AnchorMin().y),
                           Vec2(fraction, handle->AnchorMax().y));
    }
}

}  // namespace engine::ui
