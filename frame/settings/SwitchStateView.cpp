/*
 * Polls the animation flag in LateUpdate and redraws from it, keeping no on/off state of its own.
 * It therefore needs no subscription to the switch.
 */
#include "frame/settings/SwitchStateView.h"

#include "engine/core/Assert.h"
#include "engine/fx/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace GameFrame {

void SwitchStateView::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.animator, "the switch view has no animator");
    ENGINE_ASSERT(!authoring.flag.empty(), "the switch view has no flag name");
    ENGINE_ASSERT(authoring.track && authoring.knob, "the switch view misses its track or knob");
    ENGINE_ASSERT(authoring.knobTravel >= 0.0f, "the switch view's knob travel is negative");
    _animator = authoring.animator;
    _flag = authoring.flag;
    _track = authoring.track;
    _knob = authoring.knob;
    _knobTravel = authoring.knobTravel;
    _onColor = authoring.onColor;
    _offColor = authoring.offColor;
}

void SwitchStateView::LateUpdate() {
    const engine::Animator* animator = _animator.Get();
    if (animator == nullptr) {
        return;
    }
    const bool on = animator->GetBool(_flag);
    // The track and the knob are resolved separately, so one that is gone does not keep the other
    // from being updated.
    if (engine::ui::Image* track = _track.Get()) {
        track->SetColor(on ? _onColor : _offColor);
    }
    if (engine::ui::RectTransform* knob = _knob.Get()) {
        // A travel of 40 puts the knob at x = 40 when on and at -40 when off, so x = 0 has to be
        // midway between the ends.
        knob->SetAnchoredPositionX(on ? _knobTravel : -_knobTravel);
    }
}

}  // namespace GameFrame
