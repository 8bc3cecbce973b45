#include "engine/tween/RotationTweenCore.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::tween_detail {

namespace {

constexpr double kTwoTurns = 4.0 * 3.14159265358979323846;  // a quaternion's period of angle

/// The rotation q applied `exponent` times. A rotation of (nearly) no angle or of a whole turn
/// gives the identity, which is exact for the whole powers the add modes take and for the short
/// (w >= 0) turns of the fast mode.
Quat Power(const Quat& rotation, double exponent) {
    const Quat unit = glm::normalize(rotation);
    const double halfAngle = std::acos(std::clamp(static_cast<double>(unit.w), -1.0, 1.0));
    const double sine = std::sin(halfAngle);
    if (std::abs(sine) < 1e-6) {
        return Quat(1, 0, 0, 0);
    }
    const Vec3 axis = Vec3(unit.x, unit.y, unit.z) / static_cast<float>(sine);
    const double angle = std::fmod(2.0 * halfAngle * exponent, kTwoTurns);
    return glm::angleAxis(static_cast<float>(angle), glm::normalize(axis));
}

}  // namespace

RotationTweenCore::RotationTweenCore(Getter getter, Setter setter, RotateMode mode,
                                     const Vec3& degrees, float duration, Getter axesFrame)
    : TweenCore(duration),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      axesFrame_(std::move(axesFrame)),
      mode_(mode),
      degrees_(degrees) {}

RotationTweenCore::RotationTweenCore(Getter getter, Setter setter, const Quat& end, float duration)
    : TweenCore(duration),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      mode_(RotateMode::Fast),
      endIsRotation_(true),
      end_(glm::normalize(end)) {}

void RotationTweenCore::Startup() {
    start_ = getter_ ? glm::normalize(getter_()) : Quat(1, 0, 0, 0);
    switch (mode_) {
        case RotateMode::Fast:
            if (!endIsRotation_) {
                end_ = math::FromEuler(degrees_);
            }
            turn_ = glm::normalize(end_ * glm::inverse(start_));
            if (turn_.w < 0) {
                turn_ = -turn_;  // the other half of the circle is the short way
            }
            break;
        case RotateMode::FastBeyond360:
            startAngles_ = math::ToEuler(start_);
            change_ = degrees_ - startAngles_;
            break;
        case RotateMode::WorldAxisAdd:
        case RotateMode::LocalAxisAdd:
            change_ = degrees_;
            break;
    }
}

Quat RotationTweenCore::WorldTurn(float easedFraction, int increments) const {
    const Quat turn =
        math::FromEuler(change_ * easedFraction) * Power(math::FromEuler(change_), increments);
    if (!axesFrame_) {
        return turn;
    }
    // Seen from the value's own space, a turn about the world axes is the frame's inverse, the
    // turn, then the frame.
    const Quat frame = glm::normalize(axesFrame_());
    return glm::inverse(frame) * turn * frame;
}

void RotationTweenCore::Apply(float easedFraction, int increments) {
    if (!setter_) {
        return;
    }
    Quat rotation = start_;
    switch (mode_) {
        case RotateMode::Fast:
            rotation = (increments == 0 && easedFraction == 1.0f)
                           ? end_
                           : Power(turn_, increments + static_cast<double>(easedFraction)) * start_;
            break;
        case RotateMode::FastBeyond360:
            rotation = math::FromEuler(startAngles_ +
                                       change_ * (static_cast<float>(increments) + easedFraction));
            break;
        case RotateMode::WorldAxisAdd:
            rotation = WorldTurn(easedFraction, increments) * start_;
            break;
        case RotateMode::LocalAxisAdd:
            rotation = start_ * Power(math::FromEuler(change_), increments) *
                       math::FromEuler(change_ * easedFraction);
            break;
    }
    setter_(glm::normalize(rotation));
}

}  // namespace engine::tween_detail
