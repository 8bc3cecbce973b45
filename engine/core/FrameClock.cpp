#include "engine/core/FrameClock.h"

#include <algorithm>

namespace engine {

int FrameClock::BeginFrame(float realDeltaTime) {
    ++frameCount_;
    unscaledDeltaTime_ = std::max(realDeltaTime, 0.0f);
    const float clamped = std::min(unscaledDeltaTime_, kMaxDeltaTime);
    deltaTime_ = clamped * timeScale_;
    realTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    physicsAccumulator_ += deltaTime_;
    // A small tolerance so that frames of exactly one step do not lose a step to rounding.
    int steps = 0;
    while (physicsAccumulator_ + 1e-7 >= kFixedDeltaTime) {
        physicsAccumulator_ -= kFixedDeltaTime;
        ++steps;
    }
    return steps;
}

void FrameClock::BeginPhysicsStep() {
    inPhysicsStep_ = true;
    fixedTime_ += kFixedDeltaTime;
}

}  // namespace engine
