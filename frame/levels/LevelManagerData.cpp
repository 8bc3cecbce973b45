/*
 * Keeps the level index and the random-mode switch in the settings store. The getters ask the
 * store each time and not the members, which hold the last values written through the setters for
 * SaveLevels to write again.
 */
#include "frame/levels/LevelManagerData.h"

#include <algorithm>

#include "engine/platform/Services.h"

namespace GameFrame {
namespace {

// Null while there are no services; reads then give 0 or false, and writes change only the
// members.
engine::SettingsStore* Store() {
    engine::Services* services = engine::Services::Current();
    return services == nullptr ? nullptr : &services->Settings();
}

}  // namespace

std::int32_t LevelManagerData::LevelIndex() const {
    const engine::SettingsStore* store = Store();
    return store == nullptr ? 0 : store->GetInt(LEVEL_KEY_NAME, 0);
}

void LevelManagerData::SetLevelIndex(std::int32_t value) {
    // The inner max keeps the bounds ordered when the limit is -1 for an empty template list. With
    // a limit of 4, a value of 7 is stored as 4.
    _levelIndex = std::clamp(value, 0, std::max(maxLevelIndex, 0));
    if (engine::SettingsStore* store = Store()) {
        store->SetInt(LEVEL_KEY_NAME, _levelIndex);
    }
}

bool LevelManagerData::LevelRandomMode() const {
    const engine::SettingsStore* store = Store();
    return store != nullptr && store->GetInt(LEVEL_RANDOM_MODE_KEY, 0) == 1;
}

void LevelManagerData::SetLevelRandomMode(bool value) {
    _levelRandomMode = value;
    if (engine::SettingsStore* store = Store()) {
        store->SetInt(LEVEL_RANDOM_MODE_KEY, value ? 1 : 0);
    }
}

void LevelManagerData::SaveLevels() {
    if (engine::SettingsStore* store = Store()) {
        store->SetInt(LEVEL_KEY_NAME, _levelIndex);
        store->SetInt(LEVEL_RANDOM_MODE_KEY, _levelRandomMode ? 1 : 0);
    }
}

}  // namespace GameFrame
