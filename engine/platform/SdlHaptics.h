#pragma once

#include "engine/platform/Haptics.h"

struct _SDL_Haptic;

namespace engine {

/// Haptic feedback through SDL's haptic devices: impacts are short rumbles, light or strong.
/// The first device is opened on Prepare (or on the first impact) and closed on Release. With no
/// device that can rumble, every call does nothing. In a web page an impact is a vibration of
/// the browser's (navigator.vibrate), where the phone has one.
class SdlHaptics : public Haptics {
  public:
    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void Prepare() override;
    void Release() override;
    void LightImpact() override;
    void HeavyImpact() override;

    /// Whether a device is open and ready to rumble.
    bool HasDevice() const { return device_ != nullptr; }

  private:
    void Rumble(float strength, unsigned milliseconds);

    bool subsystem_ = false;
    bool unavailable_ = false;  ///< No device could rumble: stop asking.
    _SDL_Haptic* device_ = nullptr;
};

}  // namespace engine
