#pragma once

#include <cstddef>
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
    /// At least this many of the latest events stay in events; older ones are let go of in
    /// batches, so a long headless session does not pile them up.
    static constexpr std::size_t kKeptEvents = 1024;

    void Prepare() override { Note("prepare"); }
    void Release() override { Note("release"); }
    void LightImpact() override { Note("light"); }
    void HeavyImpact() override { Note("heavy"); }

    std::vector<std::string> events;

  private:
    void Note(const char* event) {
        if (events.size() >= 2 * kKeptEvents) {
            events.erase(events.begin(), events.end() - kKeptEvents);
        }
        events.emplace_back(event);
    }
};

}  // namespace engine
