/*
 * Swings an arrow with an endless tween sequence whose angles, duration, ease and loop type come
 * from shared animation data. The sequence is built on the first start and reused until a stop
 * kills it by id and empties the handle. That handle is also what tells whether the arrow is
 * turning.
 */
#include "level_end/Arrow/MGArrowController.h"

#include "engine/core/Assert.h"
#include "engine/core/Guid.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/RectTransform.h"

namespace MG::Arrow {

void MGArrowController::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.animationData && authoring.rectTransform,
                  "turning arrow: its animation data and its arrow are required");
    _animationData = authoring.animationData;
    _rectTransform.Reset(authoring.rectTransform);
}

void MGArrowController::SetActiveRotation(bool isActive) {
    if (isActive) {
        StartRotate();
    } else {
        StopRotate();
    }
}

float MGArrowController::Position() const {
    const engine::ui::RectTransform* rect = _rectTransform.Get();
    // Zero is also the answer when the arrow no longer exists.
    return rect ? rect->transform().LocalEulerAngles().z : 0.0f;
}

void MGArrowController::StartRotate() {
    engine::ui::RectTransform* rect = _rectTransform.Get();
    if (rect == nullptr || !_animationData) {
        return;
    }
    // A start while a sequence exists builds no second one; it only puts the arrow back to its
    // start angles and plays.
    if (!_rotateSequence) {
        engine::Sequence sequence = engine::TweenRunner::Of(scene()).NewSequence();
        sequence.Pause();
        sequence.Append(engine::TweenLocalRotate(rect->transform(), _animationData->EndPosition(),
                                                 _animationData->DurationInSeconds(),
                                                 _animationData->RotateMode())
                            .SetEase(_animationData->Ease()));
        // Each sequence gets a fresh id, so the kill in StopRotate reaches this one alone.
        _uid = engine::NewGuid();
        sequence.SetLoops(-1, _animationData->LoopType()).SetId(_uid).SetTarget(*this);
        _rotateSequence = sequence;
    }
    // The tween is given only its end rotation, so the arrow has to stand at the start rotation
    // before playing.
    rect->transform().SetLocalEulerAngles(_animationData->StartPosition());
    _rotateSequence.Play();
}

void MGArrowController::StopRotate() {
    if (!_rotateSequence) {
        return;
    }
    engine::TweenRunner::Of(scene()).Kill(_uid, false);
    _rotateSequence = engine::Sequence();
}

}  // namespace MG::Arrow
