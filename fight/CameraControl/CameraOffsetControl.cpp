/*
 * Slides its own transform to a local offset and back with linear tweens, pausing the follow
 * camera for the shift and resuming it when the return completes. Both directions share one tween
 * handle, and the running tween is killed before its replacement starts.
 */
#include "fight/CameraControl/CameraOffsetControl.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "fight/CameraControl/CameraFollow.h"

namespace FightSystem::CameraControl {

void CameraOffsetControl::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    _cameraFollow = authoring.cameraFollow;
    _moveOffsetTime = authoring.moveOffsetTime;
}

void CameraOffsetControl::SetOffset(const engine::Vec3& offset) {
    _moveTween.Kill();
    _moveTween =
        engine::TweenLocalMove(transform(), offset, _moveOffsetTime).SetEase(engine::Ease::Linear);
    // The pause comes after the kill, so the follow ends up off even when this shift interrupts a
    // return.
    if (CameraFollow* follow = _cameraFollow.Get()) {
        follow->SetIsActive(false);
    }
}

void CameraOffsetControl::ToZeroPosition() {
    _moveTween.Kill();
    _moveTween = engine::TweenLocalMove(transform(), engine::Vec3(0.0f), _moveOffsetTime)
                     .SetEase(engine::Ease::Linear)
                     .OnComplete([follow = _cameraFollow] {
                         // The callback holds its own copy of the reference and checks it, since
                         // the camera may be gone by the time the return ends.
                         if (CameraFollow* camera = follow.Get()) {
                             camera->SetIsActive(true);
                         }
                     });
}

void CameraOffsetControl::OnDisable() {
    _moveTween.Kill();
}

}  // namespace FightSystem::CameraControl
