#pragma once

#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

/// An on/off control: a click flips it while it is usable, and its on-mark graphic is drawn
/// only while it is on.
class Toggle : public Selectable {
  public:
    /// Listeners of a change of the state, with the new state.
    CallbackList<bool> OnValueChanged;

    bool IsOn() const { return isOn_; }
    /// Sets the state; a change raises OnValueChanged.
    void SetIsOn(bool on);
    /// Sets the state without telling the listeners.
    void SetIsOnWithoutNotify(bool on);

    /// The mark drawn while the toggle is on.
    Graphic* MarkGraphic() const { return mark_.Get(); }
    void SetMarkGraphic(Graphic* mark);

    void OnEnable() override;
    void OnPointerClick() override;

  private:
    void ShowMark();

    bool isOn_ = true;
    Ref<Graphic> mark_;
};

}  // namespace engine::ui
