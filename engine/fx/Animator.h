#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/fx/AnimatorState.h"

namespace engine {

/// An animation state machine: named parameters (triggers, booleans, floats, integers), layer
/// weights, and states entered by triggers, whose timed events call bound operations.
///
/// Every frame (game time, times Speed) the first state, in the order added, whose trigger is
/// set is entered and the trigger consumed, also when it is the current state (it starts over);
/// then the current state plays on, calling each of its events once per loop. A trigger that no
/// state uses stays set until reset. Parameters keep their values while the object is hidden;
/// showing it again starts the default state afresh.
class Animator : public Component {
  public:
    static constexpr bool kOnePerObject = true;
    /// Adds a state; the first one added is the default state.
    AnimatorState& AddState(std::string name, float length, bool looping = true);
    AnimatorState* FindState(const std::string& name);
    void SetDefaultState(const std::string& name);
    /// Enters a state now, from its start; an unknown name does nothing.
    void Play(const std::string& name);

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    /// Triggers set, oldest first (the latest kHistoryLength), for tests and reports.
    const std::deque<std::string>& TriggerHistory() const { return triggerHistory_; }
    static constexpr std::size_t kHistoryLength = 64;

    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    /// False for a name never set.
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value) { integers_[name] = value; }
    int GetInteger(const std::string& name) const;

    /// Weight of an animation layer in 0..1; layer 0 weighs 1 and the others 0 until set.
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    /// Play rate of the states. [>= 0, 1 by default]
    void SetSpeed(float speed) { speed_ = speed > 0 ? speed : 0; }
    float Speed() const { return speed_; }

    /// The state playing (empty when there is none).
    const std::string& CurrentState() const;
    /// Time into the current loop of the current state. [s]
    float StateTime() const { return stateTime_; }
    /// Loops of the current state completed since it was entered.
    int StateLoops() const { return stateLoops_; }

    void OnEnable() override;
    void Update() override;

  private:
    void Enter(AnimatorState* state);
    void TakeTrigger();
    void Advance(double deltaTime);
    bool FireEventsUpTo(double time);

    std::deque<AnimatorState> states_;  ///< A deque, so the states handed out stay put.
    std::string defaultState_;
    AnimatorState* current_ = nullptr;
    double stateTime_ = 0;
    int stateLoops_ = 0;
    int stateVersion_ = 0;
    std::vector<char> firedThisLoop_;
    float speed_ = 1;
    std::set<std::string> triggers_;
    std::deque<std::string> triggerHistory_;
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::map<std::string, int> integers_;
    std::map<int, float> layerWeights_;
};

}  // namespace engine
