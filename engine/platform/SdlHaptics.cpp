#include "engine/platform/SdlHaptics.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

constexpr float kLightStrength = 0.35f;
constexpr unsigned kLightMilliseconds = 25;
constexpr float kHeavyStrength = 0.9f;
constexpr unsigned kHeavyMilliseconds = 70;

#ifdef __EMSCRIPTEN__
// clang-format off
EM_JS(void, BrowserVibrate, (int milliseconds), {
    if (typeof navigator != "undefined" && navigator.vibrate) {
        navigator.vibrate(milliseconds);
    }
});
// clang-format on
#endif

}  // namespace

SdlHaptics::SdlHaptics() {
    subsystem_ = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
}

SdlHaptics::~SdlHaptics() {
    Release();
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
}

void SdlHaptics::Prepare() {
    unavailable_ = false;  // a device may have been plugged in since the last try
    if (device_ != nullptr || !subsystem_ || SDL_NumHaptics() <= 0) {
        return;
    }
    device_ = SDL_HapticOpen(0);
    if (device_ != nullptr &&
        (SDL_HapticRumbleSupported(device_) != SDL_TRUE || SDL_HapticRumbleInit(device_) != 0)) {
        SDL_HapticClose(device_);
        device_ = nullptr;
    }
}

void SdlHaptics::Release() {
    if (device_ != nullptr) {
        SDL_HapticRumbleStop(device_);
        SDL_HapticClose(device_);
        device_ = nullptr;
    }
}

void SdlHaptics::LightImpact() {
    Rumble(kLightStrength, kLightMilliseconds);
}

void SdlHaptics::HeavyImpact() {
    Rumble(kHeavyStrength, kHeavyMilliseconds);
}

void SdlHaptics::Rumble(float strength, unsigned milliseconds) {
#ifdef __EMSCRIPTEN__
    // In a page the browser's vibration stands for SDL's rumble devices (a phone's browser has
    // it); it knows no strength, and a heavy impact is the longer one already. Where there is no
    // browser (the tests under node) nothing happens.
    (void)strength;
    BrowserVibrate(static_cast<int>(milliseconds));
#else
    if (device_ == nullptr && !unavailable_) {
        Prepare();
        unavailable_ = device_ == nullptr;  // impacts do not search again until Prepare
    }
    if (device_ != nullptr) {
        SDL_HapticRumblePlay(device_, strength, milliseconds);
    }
#endif
}

}  // namespace engine
