/*
 * Copies one boolean animator flag onto a track image and a knob on every late update. Without an
 * animator nothing is redrawn; a missing track or knob skips only its own part.
 */
#include "frame/settings/SwitchStateView.h"

#include "engine/fx/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace GameFrame {

void SwitchStateView::SetAnimator(engine::Animator* animator) {
    _animator.Reset(animator);
}

void SwitchStateView::SetTrack(engine::ui::Image* track) {
    _track.Reset(track);
}

void SwitchStateView::SetKnob(engine::ui::RectTransform* knob) {
    _knob.Reset(knob);
}

void SwitchStateView::LateUpdate() {
    const engine::Animator* animator = _animator.Get();
    if (animator == nullptr) {
        return;
    }
    const bool on = animator->GetBool(_flag);
    if (engine::ui::Image* track = _track.Get()) {
        track->SetColor(on ? _onColor : _offColor);
    }
    if (engine::ui::RectTransform* knob = _knob.Get()) {
        // A travel of 30 puts the knob at 30 when on, -30 when off.
        knob->SetAnchoredPositionX(on ? _knobTravel : -_knobTravel);
    }
}

}  // namespace GameFrame
