#pragma once

#include <functional>
#include <utility>

#include "engine/tween/TweenCore.h"

namespace engine::tween_detail {

/// A tween of nothing that calls its callback when its time is over (once per pass), kept apart
/// from OnComplete so that a caller adding one does not replace it.
class DelayedCallCore final : public TweenCore {
  public:
    DelayedCallCore(float seconds, std::function<void()> callback)
        : TweenCore(seconds), callback_(std::move(callback)) {}

  protected:
    void RenderPass(int /*pass*/, double localTime, bool fireCallbacks,
                    int /*increments*/) override {
        if (fireCallbacks && localTime >= Duration() && callback_) {
            const std::function<void()> call = callback_;
            call();
        }
    }

  private:
    std::function<void()> callback_;
};

}  // namespace engine::tween_detail
