/*
 * Builds one tween sequence from the point list when movement starts, then controls it through
 * play and kill. The sequence handle doubles as the state: StartMove builds when it is empty, and
 * StopMove empties it. A finished pass calls back into OnPassCompleted, which advances the step
 * counter and reports the direction along x.
 */
#include "frame/utils/MovementToPoin.h"

#include "engine/core/Assert.h"
#include "engine/core/Guid.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenRunner.h"

namespace GameFrame {

void MovementToPoin::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    for (const engine::Ref<engine::GameObject>& point : authoring.pointArray) {
        ENGINE_ASSERT(point, "a point of the point movement is not set");
    }
    ENGINE_ASSERT(authoring.loopCount == -1 || authoring.loopCount >= 1,
                  "the point movement's loop count is neither -1 nor positive");
    ENGINE_ASSERT(authoring.delay >= 0.0f && authoring.durationMove >= 0.0f,
                  "the point movement's delay or duration is negative");
    _pointArray = authoring.pointArray;
    _loopCount = authoring.loopCount;
    _loopType = authoring.loopType;
    _movementType = authoring.movementType;
    _pointMoveEase = authoring.pointMoveEase;
    _delay = authoring.delay;
    _durationMove = authoring.durationMove;
    _isMoveOnStart = authoring.isMoveOnStart;
}

void MovementToPoin::Start() {
    SetActiveMove(_isMoveOnStart);
}

void MovementToPoin::SetActiveMove(bool isActive) {
    if (isActive) {
        StartMove();
    } else {
        StopMove();
    }
}

void MovementToPoin::StartMove() {
    if (!_moveSequence) {
        BuildMove();
    }
    _moveSequence.Play();
}

void MovementToPoin::BuildMove() {
    _prevPosition = transform().Position();
    engine::Sequence sequence = engine::TweenRunner::Of(scene()).NewSequence();
    // Held while it is being assembled; StartMove plays it once it is complete.
    sequence.Pause();
    for (const engine::Ref<engine::GameObject>& point : _pointArray) {
        const engine::Vec3 goal = point ? point->transform().LocalPosition() : engine::Vec3(0.0f);
        engine::Tween move = engine::TweenLocalMove(transform(), goal, _durationMove);
        if (_pointMoveEase) {
            move.SetEase(*_pointMoveEase);
        }
        sequence.Append(move);
    }
    // A fresh id per build lets StopMove kill this very sequence by its id.
    _uid = engine::NewGuid();
    // The interval belongs to the looped content, while the delay applies once up front: 3 points
    // at 1 s with a delay of 0.5 wait 0.5 s, then take 3.5 s per pass.
    sequence.SetLoops(_loopCount, _loopType)
        .AppendInterval(_delay)
        .SetDelay(_delay)
        .SetEase(_movementType)
        .OnStepComplete([this] { OnPassCompleted(); })
        .SetId(_uid)
        .SetTarget(*this);
    _moveSequence = sequence;
}

void MovementToPoin::OnPassCompleted() {
    const int last = static_cast<int>(_pointArray.size()) - 1;
    // Advances once per pass and wraps after the last index: with 3 points it goes 0, 1, 2, 0. An
    // empty list gives last = -1, and the step stays 0.
    _currentStep = _currentStep < last ? _currentStep + 1 : 0;
    // The check compares against _prevPosition, so that field may be replaced only afterwards.
    CheckPositionAndSendEvent(_currentStep, 0.0f);
    _prevPosition = PointPosition(_currentStep);
}

void MovementToPoin::CheckPositionAndSendEvent(int positionIndex, float delayInSeconds) {
    _isMoveForward = _prevPosition.x < PointPosition(positionIndex).x;
    if (!OnMoveForward.Empty()) {
        OnMoveForward.Raise(_isMoveForward, delayInSeconds);
    }
}

void MovementToPoin::StopMove() {
    if (!_moveSequence) {
        return;
    }
    engine::TweenRunner::Of(scene()).Kill(_uid, false);
    _moveSequence = engine::Sequence();
    _currentStep = 0;
}

engine::Vec3 MovementToPoin::PointPosition(int index) const {
    if (index < 0 || index >= static_cast<int>(_pointArray.size())) {
        // Falling back to the previous position makes the comparison of x come out false, which is
        // reported as not forward.
        return _prevPosition;
    }
    const engine::GameObject* point = _pointArray[static_cast<std::size_t>(index)].Get();
    return point ? point->transform().Position() : _prevPosition;
}

}  // namespace GameFrame
