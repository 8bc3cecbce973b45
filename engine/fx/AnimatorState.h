#pragma once

#include <deque>
#include <string>

#include "engine/core/CallbackList.h"

namespace engine {

/// One state of an Animator: a clip of a length that loops or plays once, entered by its trigger
/// from any state, with timed events that call bound operations once per loop.
///
///     animator.AddState("Attack", 1.0f).SetTrigger("Attack")
///         .AddEvent(0.4f).Add(&visual, &MonsterVisual::PlayAttackEffect);
class AnimatorState {
  public:
    /// A moment of the clip and the operations it calls when the clip plays through it.
    struct Event {
        float time = 0;  ///< Seconds into the clip. [s, 0..length]
        CallbackList<> callbacks;
    };

    AnimatorState(std::string name, float length, bool looping);

    const std::string& Name() const { return name_; }
    /// One loop of the clip. [s, >= 0]
    float Length() const { return length_; }
    /// A looping state repeats until another state is entered; one of length 0 plays once.
    bool Looping() const { return looping_ && length_ > 0; }

    /// The trigger that enters this state from any state (empty: only Play, default or next).
    const std::string& Trigger() const { return trigger_; }
    AnimatorState& SetTrigger(std::string trigger);
    /// The state entered when a state that plays once is over (empty: it holds its last pose).
    const std::string& NextState() const { return nextState_; }
    AnimatorState& SetNextState(std::string state);

    /// An event at a time of the clip (clamped to the clip); bind operations to its list.
    CallbackList<>& AddEvent(float time);
    const std::deque<Event>& Events() const { return events_; }

  private:
    std::string name_;
    float length_;
    bool looping_;
    std::string trigger_;
    std::string nextState_;
    std::deque<Event> events_;  ///< A deque, so the lists handed out stay where they are.
};

}  // namespace engine
