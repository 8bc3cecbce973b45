#pragma once

#include "engine/core/CallbackList.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

/// A control that raises OnClick when a press goes down and comes up on it while it is usable.
class Button : public Selectable {
  public:
    /// Listeners of the click (add, remove, remove all).
    CallbackList<> OnClick;

    /// Clicks the button as a press would: raises OnClick when the button is live and usable.
    void Click();
    void OnPointerClick() override { Click(); }
};

}  // namespace engine::ui
