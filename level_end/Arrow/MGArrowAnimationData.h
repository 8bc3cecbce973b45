/*
 * Holds the settings of an endless arrow turn, copied once from a Values struct and then only
 * read. MGArrowController reads the start rotation at each start, but the end rotation, duration,
 * ease and modes only when it builds its sequence.
 */
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/RotateMode.h"

namespace MG::Arrow {

/// How the turning arrow turns: from a start to an end rotation (Euler angles in degrees), one
/// turn lasting DurationInSeconds, looping without end.
class MGArrowAnimationData {
  public:
    // A caller sets just the members it needs. The defaults give a one-second linear turn from
    // zero to zero, so nothing moves until a rotation is set.
    struct Values {
        float delayInSeconds = 0.0f;  ///< Not read.
        float durationInSeconds = 1.0f;
        engine::Ease ease = engine::Ease::Linear;
        engine::LoopType loopType = engine::LoopType::Yoyo;
        engine::RotateMode rotateMode = engine::RotateMode::Fast;
        // Both "positions" are Euler angles in degrees, not places.
        engine::Vec3 startPosition{0.0f};
        engine::Vec3 endPosition{0.0f};
    };

    // Each value is copied, so changing the Values object later has no effect here.
    explicit MGArrowAnimationData(const Values& values)
        : _delayInSeconds(values.delayInSeconds),
          _durationInSeconds(values.durationInSeconds),
          _ease(values.ease),
          _loopType(values.loopType),
          _rotateMode(values.rotateMode),
          _startPosition(values.startPosition),
          _endPosition(values.endPosition) {}

    float DelayInSeconds() const { return _delayInSeconds; }
    float DurationInSeconds() const { return _durationInSeconds; }
    // This getter and the next two share their names with engine types, so inside the class those
    // types need the engine:: prefix.
    engine::Ease Ease() const { return _ease; }
    engine::LoopType LoopType() const { return _loopType; }
    engine::RotateMode RotateMode() const { return _rotateMode; }
    const engine::Vec3& StartPosition() const { return _startPosition; }
    const engine::Vec3& EndPosition() const { return _endPosition; }

  private:
    float _delayInSeconds;
    float _durationInSeconds;
    engine::Ease _ease;
    engine::LoopType _loopType;
    engine::RotateMode _rotateMode;
    engine::Vec3 _startPosition;
    engine::Vec3 _endPosition;
};

}  // namespace MG::Arrow
