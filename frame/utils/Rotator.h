#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Tween.h"

namespace GameFrame {

/// A looping rotation of its object by an amount of Euler angles per loop, with a switch and a
/// change of direction.
class Rotator : public engine::Component {
  public:
    /// Loops; -1 loops without end.
    void SetLoopCount(int count) { _loopCount = count; }
    void SetLoopType(engine::LoopType type) { _loopType = type; }
    void SetRotationType(engine::Ease ease) { _rotationType = ease; }
    /// Seconds before the rotation starts.
    void SetDelay(float seconds) { _delay = seconds; }
    /// Euler angles in degrees added by one loop.
    void SetRotationAngle(const engine::Vec3& degrees) { _rotationAngle = degrees; }
    const engine::Vec3& RotationAngle() const { return _rotationAngle; }

    /// Seconds for one loop.
    float DurationRotate() const { return _durationRotate; }
    void SetDurationRotate(float seconds) { _durationRotate = seconds; }
    bool IsrotateOnStart() const { return _isRotateOnStart; }
    void SetIsrotateOnStart(bool value) { _isRotateOnStart = value; }

    void SetActiveRotation(bool isActive);
    /// Later and without blocking: takes the new duration, points every angle forward (positive)
    /// or flips it, and restarts the rotation after a pause.
    void ChangeDirection(bool isForward, float delayInSeconds, float duration,
                         float additionalDelayInSeconds);

    bool IsRotating() const { return static_cast<bool>(_rotateTween); }

    void Start() override;

  private:
    void StartRotation();
    void StopRotation();
    engine::Routine ChangeDirectionRoutine(bool isForward, float delayInSeconds, float duration,
                                           float additionalDelayInSeconds);

    int _loopCount = -1;
    engine::LoopType _loopType = engine::LoopType::Restart;
    engine::Ease _rotationType = engine::Ease::Linear;
    float _delay = 0.0f;
    float _durationRotate = 1.0f;
    bool _isRotateOnStart = false;
    engine::Vec3 _rotationAngle{0.0f};
    engine::Tween _rotateTween;
};

}  // namespace GameFrame
