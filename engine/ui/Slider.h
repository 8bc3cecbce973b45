#pragma once

#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

/// A bar with a value from its minimum to its maximum (0 to 1 unless set), filled from the left
/// up to the value. Pressing or dragging on it sets the value while it is usable.
class Slider : public Selectable {
  public:
    /// Listeners of a change of the value, with the new value.
    CallbackList<float> OnValueChanged;

    float Value() const { return value_; }
    /// Sets the value, clamped to the range; a change raises OnValueChanged.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    /// [Limit: min < max]; the value is clamped into the new range.
    void SetRange(float minValue, float maxValue);
    /// The value as a fraction of the range, 0..1.
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);

    /// The rectangle stretched from the left of its parent to the value.
    RectTransform* FillRect() const { return fill_.Get(); }
    void SetFillRect(RectTransform* fill);
    /// An optional knob anchored at the value.
    RectTransform* HandleRect() const { return handle_.Get(); }
    void SetHandleRect(RectTransform* handle);

    void OnEnable() override;
    void Update() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

  private:
    void Set(float value, bool notify);
    void SetFromScreen(const Vec2& screen);
    void UpdateVisuals();

    float value_ = 0.0f;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool dragging_ = false;
    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
};

}  // namespace engine::ui
