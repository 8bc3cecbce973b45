/*
 * Passes haptic calls to the platform device and journals the impacts that were sent. Prepare and
 * Release need only a device, while the impacts also need the vibration switch, which is read
 * afresh on each call.
 */
#include "frame/sound/HapticFeedback.h"

#include "engine/platform/Services.h"
#include "frame/settings/SettingsPageUI.h"

namespace GameFrame {
namespace {

// Nobody may read the journal in a player's run; keep only the latest impacts.
constexpr std::size_t kMaxJournal = 256;

// Gives null while no services exist, so callers must test the result.
engine::Haptics* Device() {
    engine::Services* services = engine::Services::Current();
    return services == nullptr ? nullptr : &services->Haptics();
}

}  // namespace

void HapticFeedback::Prepare() {
    if (engine::Haptics* device = Device()) {
        device->Prepare();
    }
}

void HapticFeedback::Release() {
    if (engine::Haptics* device = Device()) {
        device->Release();
    }
}

void HapticFeedback::LightImpact() {
    engine::Haptics* device = Device();
    // Returning before Note keeps a silenced impact out of the journal.
    if (device == nullptr || !SettingsPageUI::vibrationsEnabled) {
        return;
    }
    device->LightImpact();
    Note("light");
}

void HapticFeedback::HeavyImpact() {
    engine::Haptics* device = Device();
    if (device == nullptr || !SettingsPageUI::vibrationsEnabled) {
        return;
    }
    device->HeavyImpact();
    Note("heavy");
}

void HapticFeedback::Note(const char* impact) {
    // At 256 entries the oldest is dropped first, so the journal stays bounded when nobody takes
    // it.
    if (_givenImpacts.size() >= kMaxJournal) {
        _givenImpacts.erase(_givenImpacts.begin());
    }
    _givenImpacts.emplace_back(impact);
}

std::vector<std::string> HapticFeedback::TakeGivenImpacts() {
    std::vector<std::string> given;
    given.swap(_givenImpacts);
    return given;
}

}  // namespace GameFrame
