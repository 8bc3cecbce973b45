#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {

class Toggle;

/// Makes its toggles exclusive: when one of them is switched on, the others are switched off.
/// Toggles are switched off through their own SetIsOn, so their listeners hear it.
class ToggleGroup : public Component {
  public:
    /// Adds a toggle to the group (once).
    void Register(Toggle* toggle);
    const std::vector<Ref<Toggle>>& Toggles() const { return toggles_; }

    void OnDestroy() override;

  private:
    void TurnOthersOff(const Toggle* kept);

    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine::ui
