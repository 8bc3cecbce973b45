/*
 * Builds up one state's clip data through setters that return the state, so calls chain until
 * AddEvent, which returns the new event's callback list instead.
 */
#include "engine/fx/AnimatorState.h"

#include <algorithm>
#include <utility>

namespace engine {

AnimatorState::AnimatorState(std::string name, float length, bool looping)
    : name_(std::move(name)), length_(length > 0 ? length : 0), looping_(looping) {}

AnimatorState& AnimatorState::SetTrigger(std::string trigger) {
    trigger_ = std::move(trigger);
    return *this;
}

AnimatorState& AnimatorState::SetNextState(std::string state) {
    nextState_ = std::move(state);
    return *this;
}

CallbackList<>& AnimatorState::AddEvent(float time) {
    Event& event = events_.emplace_back();
    // For a 1 s clip, 1.5 becomes 1 and -0.5 becomes 0, so playback can reach it.
    event.time = std::clamp(time, 0.0f, length_);
    return event.callbacks;
}

}  // namespace engine
