#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Mixes one-shot and looping voices into interleaved stereo floats. It knows nothing of the
/// audio device: the backend calls Mix from the device's thread and guards every other call
/// with the device lock. Voices live in a fixed pool, so mixing never allocates.
class SdlAudioMixer {
  public:
    static constexpr int kMaxVoices = 48;

    /// How loudness falls with distance from the listener: full up to the reference distance,
    /// then inversely with distance, fading to silence at the maximum distance.
    struct Falloff {
        float referenceDistance = 12.0f;  ///< [world units, > 0]
        float rolloff = 1.0f;             ///< [>= 0]
        float maxDistance = 150.0f;       ///< [world units, > referenceDistance]
    };
    struct StereoGain {
        float left = 0.0f;
        float right = 0.0f;
    };

    /// Loudness factor at a distance. [0 .. 1]
    static float DistanceGain(float distance, const Falloff& falloff);
    /// Where a source sits from the listener: -1 fully left, 0 ahead, behind, above or on the
    /// listener, 1 fully right.
    static float Pan(const Vec3& listener, const Quat& listenerRotation, const Vec3& source);
    /// Equal-power gains for a pan, so a sound keeps its loudness as it moves across.
    static StereoGain PanGains(float pan);
    /// Gains of a sound of a volume at a source position heard by the listener.
    static StereoGain Spatialize(const Vec3& listener, const Quat& listenerRotation,
                                 const Vec3& source, float volume, const Falloff& falloff);

    explicit SdlAudioMixer(int sampleRate) : sampleRate_(sampleRate) {}

    /// Plays samples once; the samples must outlive the voice. When every voice is busy, the
    /// oldest one-shot gives way.
    void PlayOnce(const std::vector<float>& samples, StereoGain gain);
    /// Plays samples over and over at a volume; answers a handle (> 0), or 0 when no voice is
    /// free.
    int PlayLoop(const std::vector<float>& samples, float volume);
    /// Changes a loop's volume; the change glides over a few milliseconds to avoid clicks.
    void SetLoopVolume(int handle, float volume);
    /// Fades a loop out and frees its voice.
    void StopLoop(int handle);
    /// Adds every voice into frames of interleaved stereo, after clearing them.
    void Mix(float* stereo, int frames);
    int VoiceCount() const;

  private:
    struct Voice {
        const std::vector<float>* samples = nullptr;
        std::size_t position = 0;
        StereoGain gain;    ///< Where the gains glide to.
        StereoGain actual;  ///< The gains being applied now.
        bool looping = false;
        bool stopping = false;
        int handle = 0;
        std::uint64_t startOrder = 0;
    };

    /// A free voice, else the oldest one-shot; null when only loops play.
    Voice* FreeVoice();
    Voice* FindLoop(int handle);
    void MixVoice(Voice& voice, float* stereo, int frames);

    int sampleRate_;
    std::array<Voice, kMaxVoices> voices_{};
    std::uint64_t nextStartOrder_ = 1;
    int nextHandle_ = 1;
};

}  // namespace engine
