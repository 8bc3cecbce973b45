/*
 * Keeps toggles exclusive by listening to each registered one and switching the others off when it
 * goes on. OnDestroy takes the listeners off again, because they capture the group's own pointer.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>
#include <string>

#include "engine/ui/Toggle.h"

namespace engine::ui {
namespace {

const std::string kOperation = "ToggleGroup";

}  // namespace

void ToggleGroup::Register(Toggle* toggle) {
    if (toggle == nullptr ||
        std::any_of(toggles_.begin(), toggles_.end(),
                    [toggle](const Ref<Toggle>& each) { return each.Get() == toggle; })) {
        return;
    }
    toggles_.emplace_back(toggle);
    toggle->OnValueChanged.Add(this, kOperation, [this, toggle](bool isOn) {
        if (isOn) {
            TurnOthersOff(toggle);
        }
    });
}

void ToggleGroup::OnDestroy() {
    for (const Ref<Toggle>& toggle : toggles_) {
        if (Toggle* each = toggle.Get()) {
            each->OnValueChanged.Remove(this, kOperation);
        }
    }
    toggles_.clear();
}

void ToggleGroup::TurnOthersOff(const Toggle* kept) {
    for (const Ref<Toggle>& toggle : toggles_) {
        if (Toggle* each = toggle.Get(); each && each != kept) {
            // This raises the other toggle's event with false, which the group's listener ignores,
            // so the calls do not circle back.
            each->SetIsOn(false);
        }
    }
}

}  // namespace engine::ui
