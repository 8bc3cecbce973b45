/*
 * Runs the state machine frame by frame: Update lets a set trigger choose the state, then moves
 * the play time on and raises the events it passes. Each change of state goes through Enter, which
 * resets time, loops and event flags and moves stateVersion_ on. Event callbacks can re-enter the
 * animator or destroy it, so playback compares that version after raising them before it goes on.
 */
#include "engine/fx/Animator.h"

#include <algorithm>
#include <utility>

#include "engine/core/FrameClock.h"
#include "engine/core/Ref.h"

namespace engine {

namespace {

/// Loops played in one frame at most, so a clip of almost no length cannot stall the frame.
constexpr int kMaxLoopsPerFrame = 1000;

template <class Map, class Value>
Value Lookup(const Map& map, const std::string& name, Value fallback) {
    const auto found = map.find(name);
    return found == map.end() ? fallback : found->second;
}

}  // namespace

AnimatorState& Animator::AddState(std::string name, float length, bool looping) {
    AnimatorState& state = states_.emplace_back(std::move(name), length, looping);
    if (defaultState_.empty()) {
        defaultState_ = state.Name();
    }
    // Enabling before any state existed left nothing playing, so the first state added starts
    // here.
    if (!current_ && IsActiveAndEnabled()) {
        Enter(FindState(defaultState_));
    }
    return state;
}

AnimatorState* Animator::FindState(const std::string& name) {
    for (AnimatorState& state : states_) {
        if (state.Name() == name) {
            return &state;
        }
    }
    return nullptr;
}

void Animator::SetDefaultState(const std::string& name) {
    if (FindState(name)) {
        defaultState_ = name;
    }
}

void Animator::Play(const std::string& name) {
    if (AnimatorState* state = FindState(name)) {
        Enter(state);
    }
}

void Animator::SetTrigger(const std::string& name) {
    triggers_.insert(name);
    triggerHistory_.push_back(name);
    if (triggerHistory_.size() > kHistoryLength) {
        triggerHistory_.pop_front();
    }
}

void Animator::ResetTrigger(const std::string& name) {
    triggers_.erase(name);
}

bool Animator::IsTriggerSet(const std::string& name) const {
    return triggers_.count(name) > 0;
}

bool Animator::GetBool(const std::string& name) const {
    return Lookup(bools_, name, false);
}

float Animator::GetFloat(const std::string& name) const {
    return Lookup(floats_, name, 0.0f);
}

int Animator::GetInteger(const std::string& name) const {
    return Lookup(integers_, name, 0);
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer >= 0) {
        layerWeights_[layer] = std::clamp(weight, 0.0f, 1.0f);
    }
}

float Animator::GetLayerWeight(int layer) const {
    const auto found = layerWeights_.find(layer);
    if (found != layerWeights_.end()) {
        return found->second;
    }
    return layer == 0 ? 1.0f : 0.0f;
}

const std::string& Animator::CurrentState() const {
    static const std::string kNone;
    return current_ ? current_->Name() : kNone;
}

void Animator::OnEnable() {
    Enter(FindState(defaultState_));
}

void Animator::Update() {
    if (states_.empty()) {
        return;
    }
    TakeTrigger();
    Advance(static_cast<double>(Time().DeltaTime()) * speed_);
}

void Animator::Enter(AnimatorState* state) {
    current_ = state;
    stateTime_ = 0;
    stateLoops_ = 0;
    ++stateVersion_;
    firedThisLoop_.assign(state ? state->Events().size() : 0, 0);
}

void Animator::TakeTrigger() {
    // The walk stops at the first match, so when the triggers of two states are set, the later
    // state's trigger waits for the next frame and then replaces the state entered here.
    for (AnimatorState& state : states_) {
        if (!state.Trigger().empty() && triggers_.erase(state.Trigger()) > 0) {
            Enter(&state);
            return;
        }
    }
}

// A looping 1 s clip at 0.75 s, given 0.5 s, fires events up to 1, wraps to 0.25 with one loop
// counted and the flags cleared, then fires those up to 0.25.
void Animator::Advance(double deltaTime) {
    if (!current_) {
        return;
    }
    const int version = stateVersion_;
    double time = stateTime_ + deltaTime;
    for (int loop = 0; loop < kMaxLoopsPerFrame; ++loop) {
        const double length = current_->Length();
        if (!FireEventsUpTo(std::min(time, length)) || version != stateVersion_) {
            return;  // an event entered another state, or destroyed this one
        }
        if (time < length) {
            stateTime_ = time;
            return;
        }
        if (!current_->Looping()) {
            stateTime_ = length;
            // Time past the end is dropped: the next state starts at 0 and its events wait for the
            // next frame. If no state has that name, this one stays current, its flags still set
            // so that no event repeats.
            if (AnimatorState* next = FindState(current_->NextState())) {
                Enter(next);
            }
            return;
        }
        time -= length;
        ++stateLoops_;
        firedThisLoop_.assign(firedThisLoop_.size(), 0);
    }
    // The loop cap was reached; dropping the leftover time keeps it from piling up over frames.
    stateTime_ = 0;
}

bool Animator::FireEventsUpTo(double time) {
    const int version = stateVersion_;
    const std::deque<AnimatorState::Event>& events = current_->Events();
    // When one step passes several events, they fire in the order added, not by time.
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (firedThisLoop_[i] || events[i].time > time) {
            continue;
        }
        // Flagged before raising, as a callback may enter another state, and these flags then
        // belong to that state's events.
        firedThisLoop_[i] = 1;
        const Ref<Animator> self(this);
        events[i].callbacks.Raise();
        // The handle is tested first, because stateVersion_ is gone once the animator is.
        if (!self || version != stateVersion_) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
