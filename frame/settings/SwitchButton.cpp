#include "frame/settings/SwitchButton.h"

namespace GameFrame {

void SwitchButton::SetIsOn(bool value) {
    _isOn = value;
    OnChange.Raise(_isOn);
}

void SwitchButton::OnPointerDown(const engine::PointerEvent& /*event*/) {
    SetIsOn(!_isOn);
}

}  // namespace GameFrame
