#pragma once

#include "engine/core/Math.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// Tweens of a transform, bound to its object: they die with it. Each takes the runner's default
// ease unless given another one.

/// Moves to a world position.
Tween TweenMove(Transform& transform, const Vec3& end, float duration);
/// Moves the local position (relative to the parent).
Tween TweenLocalMove(Transform& transform, const Vec3& end, float duration);
/// Turns the world rotation to Euler angles (degrees), or by them in the add modes.
Tween TweenRotate(Transform& transform, const Vec3& degrees, float duration,
                  RotateMode mode = RotateMode::Fast);
/// Turns the local rotation to Euler angles (degrees), or by them in the add modes; WorldAxisAdd
/// turns around the world axes whatever the parent's rotation.
Tween TweenLocalRotate(Transform& transform, const Vec3& degrees, float duration,
                       RotateMode mode = RotateMode::Fast);
/// Turns the world rotation to a rotation, the shortest way.
Tween TweenRotate(Transform& transform, const Quat& end, float duration);
/// Scales the local scale.
Tween TweenScale(Transform& transform, const Vec3& end, float duration);
Tween TweenScale(Transform& transform, float end, float duration);

}  // namespace engine
