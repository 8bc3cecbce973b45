#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "frame/settings/SwitchButton.h"

namespace GameFrame {

/// Keeps one switch's state in the settings store under its own key (1 on, 0 off, missing
/// means on) and restores it when the switch comes up.
class SwitchSaver : public engine::Component {
  public:
    /// Every member is required.
    struct Authoring {
        std::string saveKey;  ///< The settings store's key. Not empty.
        engine::Ref<SwitchButton> switchButton;
    };
    void Configure(const Authoring& authoring);

    /// Writes the stored state to the switch, which announces it to every subscriber. The
    /// settings page calls it at start-up, before the switch itself is first shown.
    void Restore();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    /// Stores the state and flushes the store at once.
    void Save(bool isOn);

    std::string _saveKey;
    engine::Ref<SwitchButton> _switchButton;
};

}  // namespace GameFrame
