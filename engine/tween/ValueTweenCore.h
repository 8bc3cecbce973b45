#pragma once

#include <functional>
#include <utility>

#include "engine/tween/TweenCore.h"

namespace engine::tween_detail {

/// A tween of a value that adds and scales (float, Vec2, Vec3, Vec4), read through a getter when
/// it starts and written through a setter.
template <class T>
class ValueTweenCore final : public TweenCore {
  public:
    ValueTweenCore(std::function<T()> getter, std::function<void(const T&)> setter, const T& end,
                   float duration)
        : TweenCore(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

  protected:
    void Startup() override {
        start_ = getter_ ? getter_() : T(0);
        change_ = relative ? end_ : end_ - start_;
    }

    void Apply(float easedFraction, int increments) override {
        if (!setter_) {
            return;
        }
        if (increments == 0 && easedFraction == 1.0f && !relative) {
            setter_(end_);  // exactly the end value, free of rounding
            return;
        }
        setter_(start_ + change_ * (static_cast<float>(increments) + easedFraction));
    }

  private:
    std::function<T()> getter_;
    std::function<void(const T&)> setter_;
    T end_;
    T start_ = T(0);
    T change_ = T(0);
};

}  // namespace engine::tween_detail
