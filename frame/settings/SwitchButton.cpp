/*
 * Flips the state on a press and passes it on in a fixed order: the field, the animation flag,
 * then OnChange, so a subscriber that reads IsOn gets the new value.
 */
#include "frame/settings/SwitchButton.h"

#include "engine/core/Assert.h"
#include "engine/fx/Animator.h"

namespace GameFrame {

void SwitchButton::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.animator, "the switch has no animator");
    _animator = authoring.animator;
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
