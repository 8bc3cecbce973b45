/*
 * Turns its object through one looping tween that is built on demand and thrown away on stop. The
 * tween handle doubles as the running state: StartRotation builds a tween only when the handle is
 * empty, and StopRotation empties it. New angles or durations therefore take effect only through a
 * stop followed by a start, which is the order the direction change follows.
 */
#include "frame/utils/Rotator.h"

#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace GameFrame {
namespace {

/// Whole milliseconds of a time in seconds, cut toward zero.
int ToMilliseconds(float seconds) {
    return static_cast<int>(seconds * 1000.0f);
}

}  // namespace

void Rotator::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.loopCount == -1 || authoring.loopCount >= 1,
                  "the rotator's loop count is neither -1 nor positive");
    ENGINE_ASSERT(authoring.delay >= 0.0f && authoring.durationRotate >= 0.0f,
                  "the rotator's delay or duration is negative");
    _loopCount = authoring.loopCount;
    _loopType = authoring.loopType;
    _rotationType = authoring.rotationType;
    _delay = authoring.delay;
    _durationRotate = authoring.durationRotate;
    _isRotateOnStart = authoring.isRotateOnStart;
    _rotationAngle = authoring.rotationAngle;
}

void Rotator::Start() {
    if (_isRotateOnStart) {
        StartRotation();
    }
}

void Rotator::SetActiveRotation(bool isActive) {
    if (isActive) {
        StartRotation();
    } else {
        StopRotation();
    }
}

void Rotator::StartRotation() {
    if (!_rotateTween) {
        _rotateTween = engine::TweenLocalRotate(transform(), _rotationAngle, _durationRotate,
                                                engine::RotateMode::WorldAxisAdd);
        // Without auto-kill, a finite loop count running out does not end the tween; StopRotation
        // does.
        _rotateTween.SetLoops(_loopCount, _loopType)
            .SetEase(_rotationType)
            .SetDelay(_delay)
            .SetAutoKill(false);
        _rotateTween.Pause();
    }
    _rotateTween.Play();
}

void Rotator::StopRotation() {
    _rotateTween.Kill(false);
    _rotateTween = engine::Tween();
}

void Rotator::ChangeDirection(bool isForward, float delayInSeconds, float duration,
                              float additionalDelayInSeconds) {
    RunAsync(ChangeDirectionRoutine(isForward, delayInSeconds, duration, additionalDelayInSeconds));
}

engine::Routine Rotator::ChangeDirectionRoutine(bool isForward, float delayInSeconds,
                                                float duration, float additionalDelayInSeconds) {
    // The old rotation keeps turning during this first wait; only the second wait is a standstill.
    co_await engine::WaitMilliseconds(ToMilliseconds(additionalDelayInSeconds));
    _durationRotate = duration;
    for (int axis = 0; axis < 3; ++axis) {
        // Forward turns both 90 and -90 into 90. Backward negates the present sign, so 90 becomes
        // -90, and a second backward call gives 90 again.
        _rotationAngle[axis] = isForward ? std::fabs(_rotationAngle[axis]) : -_rotationAngle[axis];
    }
    StopRotation();
    co_await engine::WaitMilliseconds(ToMilliseconds(delayInSeconds));
    // The rebuilt tween applies _delay as well, so the pause before turning is delayInSeconds plus
    // _delay.
    StartRotation();
}

}  // namespace GameFrame
