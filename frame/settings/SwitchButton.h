#pragma once

#include <string>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace GameFrame {

/// An on/off control: every press flips its state, which is shown by a flag of its animation
/// and announced through OnChange.
class SwitchButton : public engine::Component {
  public:
    /// Raised on every write of IsOn, with the new state.
    engine::CallbackList<bool> OnChange;

    /// The name of the animation flag that shows the state.
    static constexpr const char* kIsOnKey = "IsOn";

    struct Authoring {
        /// The animation state machine whose flag shows the state. Required.
        engine::Ref<engine::Animator> animator;
    };
    void Configure(const Authoring& authoring);

    const std::string& IsOnKey() const { return _isOnKey; }

    bool IsOn() const { return _isOn; }
    /// Sets the state and the animation flag and raises OnChange, also when nothing changes.
    void SetIsOn(bool value);

    void OnPointerDown(const engine::PointerEvent& event) override;

  private:
    engine::Ref<engine::Animator> _animator;
    bool _isOn = false;
    std::string _isOnKey = kIsOnKey;
};

}  // namespace GameFrame
