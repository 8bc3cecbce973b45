#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

/// The look a selectable is in.
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

/// Base of the controls (button, toggle, slider): an interactable switch, a press state and a
/// colour transition on a target graphic. A control is usable only when its own switch and
/// every element group above it allow it. The UI event system sends it pointer presses and a
/// click when a press is released over the control it went down on; the control last pressed
/// is the selected one. There is no hover state on a touch screen, so Highlighted is never
/// entered.
class Selectable : public Component {
  public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    /// The own switch and the groups above.
    bool IsInteractable() const;

    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& colors) { colors_ = colors; }
    /// The graphic that shows the state colour; the graphic on the own object unless set.
    Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic) { targetGraphic_.Reset(graphic); }

    SelectionState State() const;
    /// The state colour times the multiplier, each part clamped to 0..1.
    Vec4 StateColor() const;
    /// Whether a press that went down on the control is still held.
    bool IsPressed() const { return pressed_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    /// A press that went down and came up on this control.
    virtual void OnPointerClick() {}

  private:
    /// Moves the target graphic's tint toward the state colour over the fade duration.
    void UpdateTint(float realDeltaTime);

    bool interactable_ = true;
    bool pressed_ = false;
    ColorBlock colors_;
    Ref<Graphic> targetGraphic_;
    Vec4 fadeFrom_{1, 1, 1, 1};
    Vec4 fadeTo_{1, 1, 1, 1};
    float fadeElapsed_ = 0.0f;
};

}  // namespace engine::ui
