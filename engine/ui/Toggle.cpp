/*
 * Flips a stored on/off state on a click and brings the mark graphic's enabled flag in line
 * whenever the state is set, the mark is replaced or the control is enabled.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
    // Setting the present state again raises nothing.
    if (on == isOn_) {
        return;
    }
    SetIsOnWithoutNotify(on);
    OnValueChanged.Raise(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowMark();
}

void Toggle::SetMarkGraphic(Graphic* mark) {
    mark_.Reset(mark);
    ShowMark();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowMark();
}

void Toggle::OnPointerClick() {
    if (IsActiveAndEnabled() && IsInteractable()) {
        SetIsOn(!isOn_);
    }
}

void Toggle::ShowMark() {
    if (Graphic* mark = mark_.Get(); mark && mark->Enabled() != isOn_) {
        mark->SetEnabled(isOn_);
    }
}

}  // namespace engine::ui
