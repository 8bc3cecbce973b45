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
    struct Authoring {
        int loopCount = -1;  ///< Loops; -1 loops without end. [-1 or >= 1]
        engine::LoopType loopType = engine::LoopType::Restart;
        engine::Ease rotationType = engine::Ease::Linear;
        float delay = 0.0f;           ///< Before the rotation starts. [s, >= 0]
        float durationRotate = 1.0f;  ///< One loop. [s, >= 0]
        bool isRotateOnStart = false;
        engine::Vec3 rotationAngle{0.0f};  ///< Euler angles added by one loop. [degrees]
    };
    void Configure(const Authoring& authoring);

    const engine::Vec3& RotationAngle() const { return _rotationAngle; }
    /// Seconds for one loop.
    float DurationRotate() const { return _durationRotate; }
    bool IsrotateOnStart() const { return _isRotateOnStart; }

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
