#pragma once

#include <string>
#include <vector>

namespace engine {

/// Haptic feedback of the device.
class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void Prepare() = 0;
    virtual void Release() = 0;
    virtual void LightImpact() = 0;
    virtual void HeavyImpact() = 0;
};

/// Haptics that record what was given, in order ("prepare", "release", "light", "heavy").
class RecordingHaptics : public Haptics {
public:
    void Prepare() override { events.push_back("prepare"); }
    void Release() override { events.push_back("release"); }
    void LightImpact() override { events.push_back("light"); }
    void HeavyImpact() override { events.push_back("heavy"); }

    std::vector<std::string> events;
};

}  // namespace engine
