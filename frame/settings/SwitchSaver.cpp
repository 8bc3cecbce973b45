/*
 * Links a switch to the settings store in both directions: Restore pushes the stored value into
 * the switch, and while this component is enabled Save writes back what the switch announces.
 */
#include "frame/settings/SwitchSaver.h"

#include "engine/core/Assert.h"
#include "engine/platform/Services.h"

namespace GameFrame {

void SwitchSaver::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(!authoring.saveKey.empty(), "the switch saver has no key");
    ENGINE_ASSERT(authoring.switchButton, "the switch saver has no switch");
    _saveKey = authoring.saveKey;
    _switchButton = authoring.switchButton;
}

void SwitchSaver::Awake() {
    Restore();
}

void SwitchSaver::OnEnable() {
    if (SwitchButton* button = _switchButton.Get()) {
        // Subscribed before the Restore below, so the restored state comes back through OnChange
        // into Save. With a missing key this stores 1 on the first enable; the Restore from Awake
        // runs before the subscription and stores nothing.
        button->OnChange.Add(this, &SwitchSaver::Save);
    }
    Restore();
}

void SwitchSaver::OnDisable() {
    if (SwitchButton* button = _switchButton.Get()) {
        button->OnChange.Remove(this, &SwitchSaver::Save);
    }
}

void SwitchSaver::Restore() {
    SwitchButton* button = _switchButton.Get();
    engine::Services* services = engine::Services::Current();
    if (button == nullptr || services == nullptr) {
        return;
    }
    const engine::SettingsStore& store = services->Settings();
    button->SetIsOn(!store.HasKey(_saveKey) || store.GetInt(_saveKey) == 1);
}

void SwitchSaver::Save(bool isOn) {
    if (engine::Services* services = engine::Services::Current()) {
        services->Settings().SetInt(_saveKey, isOn ? 1 : 0);
        services->Settings().Flush();
    }
}

}  // namespace GameFrame
