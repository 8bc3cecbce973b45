/*
 * Keeps an on/off state in step with an animator flag; presses and outside writes both go through
 * SetIsOn, so listeners hear of either.
 */
#include "frame/settings/SwitchButton.h"

#include "engine/fx/Animator.h"

namespace GameFrame {

void SwitchButton::SetAnimator(engine::Animator* animator) {
    _animator.Reset(animator);
}

void SwitchButton::SetIsOn(bool value) {
    _isOn = value;
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetBool(_isOnKey, value);
    }
    OnChange.Raise(_isOn);
}

void SwitchButton::OnPointerDown(const engine::PointerEvent& /*event*/) {
    SetIsOn(!_isOn);
}

}  // namespace GameFrame
