#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween_detail {

/// A tween of a rotation, to a target (the shortest way, or as written in Euler angles) or by an
/// amount of Euler angles around world or local axes.
class RotationTweenCore final : public TweenCore {
  public:
    using Getter = std::function<Quat()>;
    using Setter = std::function<void(const Quat&)>;

    /// Euler angles in degrees: a target (Fast, FastBeyond360) or an amount (the add modes).
    /// axesFrame, when set, is the world rotation of the space the value lives in.
    RotationTweenCore(Getter getter, Setter setter, RotateMode mode, const Vec3& degrees,
                      float duration, Getter axesFrame);
    /// To an end rotation, the shortest way.
    RotationTweenCore(Getter getter, Setter setter, const Quat& end, float duration);

  protected:
    void Startup() override;
    void Apply(float easedFraction, int increments) override;

  private:
    Quat WorldTurn(float easedFraction, int increments) const;

    Getter getter_;
    Setter setter_;
    Getter axesFrame_;
    RotateMode mode_;
    Vec3 degrees_{0, 0, 0};
    bool endIsRotation_ = false;
    Quat end_{1, 0, 0, 0};
    Quat start_{1, 0, 0, 0};
    Quat turn_{1, 0, 0, 0};  ///< Fast: from start to end, the short way.
    Vec3 startAngles_{0, 0, 0};
    Vec3 change_{0, 0, 0};  ///< Degrees added by one pass.
};

}  // namespace engine::tween_detail
