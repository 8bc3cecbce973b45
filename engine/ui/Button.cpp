/*
 * Raises the click event only while the button is active and interactable.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::Click() {
    if (IsActiveAndEnabled() && IsInteractable()) {
        OnClick.Raise();
    }
}

}  // namespace engine::ui
