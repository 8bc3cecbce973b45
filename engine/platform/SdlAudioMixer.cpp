/*
 * Turns a source's distance and direction into left and right gains, and sums a fixed pool of
 * voices into the output buffer. A voice is free exactly when its samples pointer is null:
 * starting a sound fills one, mixing advances it, and it is reset once it has ended or faded out.
 * Volume changes and stops on a loop only move its target gains; the gains applied follow during
 * mixing.
 */
#include "engine/platform/SdlAudioMixer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/norm.hpp>

namespace engine {
namespace {

constexpr float kGlideSeconds = 0.01f;
constexpr float kMasterGain = 0.8f;
/// Part of the range, before the maximum distance, over which a sound fades to silence.
constexpr float kEdgeFadeShare = 0.2f;
constexpr float kMinPanDistanceSquared = 1e-8f;

// Stops exactly on the target instead of overshooting, so a fade to 0 really reaches 0 and its
// voice can be freed.
float Approach(float current, float target, float step) {
    if (current < target) {
        return std::min(current + step, target);
    }
    return std::max(current - step, target);
}

}  // namespace

float SdlAudioMixer::DistanceGain(float distance, const Falloff& falloff) {
    const float reference = std::max(falloff.referenceDistance, 1e-3f);
    // If the maximum collapses onto the reference, each distance beyond it returns 0 below, so
    // smoothstep is not given two equal edges.
    const float maximum = std::max(falloff.maxDistance, reference);
    if (!(distance > reference)) {  // also a NaN distance: played as if near
        return 1.0f;
    }
    if (distance >= maximum) {
        return 0.0f;
    }
    // With the default falloff, distance 24 gives 12 / (12 + 12) = 0.5. The edge fade begins at
    // 150 - 138 * 0.2 = 122.4.
    float gain = reference / (reference + std::max(falloff.rolloff, 0.0f) * (distance - reference));
    const float fadeStart = maximum - (maximum - reference) * kEdgeFadeShare;
    if (distance > fadeStart) {
        gain *= 1.0f - glm::smoothstep(fadeStart, maximum, distance);
    }
    return std::clamp(gain, 0.0f, 1.0f);
}

float SdlAudioMixer::Pan(const Vec3& listener, const Quat& listenerRotation, const Vec3& source) {
    const Vec3 offset = source - listener;
    // Normalizing an offset of almost no length would divide by about zero, so such a source is
    // centred.
    if (glm::length2(offset) < kMinPanDistanceSquared) {
        return 0.0f;
    }
    const Vec3 right = listenerRotation * Vec3(1, 0, 0);
    return std::clamp(glm::dot(glm::normalize(offset), right), -1.0f, 1.0f);
}

SdlAudioMixer::StereoGain SdlAudioMixer::PanGains(float pan) {
    // Maps pan -1..1 to an angle of 0..pi/2. Pan 0 gives about 0.707 on both sides, and the
    // squares of the two gains add up to 1 at any pan.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * math::kPi;
    return StereoGain{std::cos(angle), std::sin(angle)};
}

SdlAudioMixer::StereoGain SdlAudioMixer::Spatialize(const Vec3& listener,
                                                    const Quat& listenerRotation,
                                                    const Vec3& source, float volume,
                                                    const Falloff& falloff) {
    // std::clamp lets a NaN through, so a volume that is not finite is made silent first.
    const float loudness = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    const float gain = loudness * DistanceGain(glm::distance(listener, source), falloff);
    const StereoGain pan = PanGains(Pan(listener, listenerRotation, source));
    return StereoGain{pan.left * gain, pan.right * gain};
}

void SdlAudioMixer::PlayOnce(const std::vector<float>& samples, StereoGain gain) {
    // Leaves before FreeVoice, so a sound nobody can hear does not cut off one that is playing.
    if (samples.empty() || (gain.left <= 0.0f && gain.right <= 0.0f)) {
        return;
    }
    Voice* voice = FreeVoice();
    if (voice == nullptr) {
        return;
    }
    *voice = Voice{&samples, 0, gain, gain, false, false, 0, nextStartOrder_++};
}

int SdlAudioMixer::PlayLoop(const std::vector<float>& samples, float volume) {
    if (samples.empty()) {
        return 0;
    }
    Voice* voice = FreeVoice();
    if (voice == nullptr) {
        return 0;
    }
    const float level = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    const StereoGain gain = PanGains(0.0f);
    const StereoGain target{gain.left * level, gain.right * level};
    const int handle = nextHandle_++;
    *voice = Voice{&samples, 0, target, target, true, false, handle, nextStartOrder_++};
    return handle;
}

void SdlAudioMixer::SetLoopVolume(int handle, float volume) {
    Voice* voice = FindLoop(handle);
    // A new target would lift a stopping loop off its way to 0, and its voice would not be freed.
    if (voice == nullptr || voice->stopping) {
        return;
    }
    const float level = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    const StereoGain gain = PanGains(0.0f);
    voice->gain = StereoGain{gain.left * level, gain.right * level};
}

void SdlAudioMixer::StopLoop(int handle) {
    if (Voice* voice = FindLoop(handle)) {
        // The voice stays taken until MixVoice has brought its gains down to 0, so clearing
        // samples here would cut the fade short.
        voice->stopping = true;
        voice->gain = StereoGain{};
    }
}

void SdlAudioMixer::Mix(float* stereo, int frames) {
    std::fill(stereo, stereo + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    for (Voice& voice : voices_) {
        if (voice.samples != nullptr) {
            MixVoice(voice, stereo, frames);
        }
    }
    // Limits the sum only after all voices are in: a sum of 1.5 becomes 1.2 and is cut to 1.
    for (int i = 0; i < frames * 2; ++i) {
        stereo[i] = std::clamp(stereo[i] * kMasterGain, -1.0f, 1.0f);
    }
}

int SdlAudioMixer::VoiceCount() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [](const Voice& v) { return v.samples != nullptr; }));
}

SdlAudioMixer::Voice* SdlAudioMixer::FreeVoice() {
    Voice* oldestOneShot = nullptr;
    for (Voice& voice : voices_) {
        if (voice.samples == nullptr) {
            return &voice;
        }
        // Loops are passed over, so music is not cut off to make room for a one-shot.
        if (!voice.looping && (!oldestOneShot || voice.startOrder < oldestOneShot->startOrder)) {
            oldestOneShot = &voice;
        }
    }
    return oldestOneShot;
}

SdlAudioMixer::Voice* SdlAudioMixer::FindLoop(int handle) {
    if (handle <= 0) {
        return nullptr;
    }
    for (Voice& voice : voices_) {
        if (voice.samples != nullptr && voice.looping && voice.handle == handle) {
            return &voice;
        }
    }
    return nullptr;
}

void SdlAudioMixer::MixVoice(Voice& voice, float* stereo, int frames) {
    const std::vector<float>& samples = *voice.samples;
    // A full change from 0 to 1 takes kGlideSeconds: at 44100 Hz the step is 1/441 a frame.
    const float step = 1.0f / (kGlideSeconds * static_cast<float>(sampleRate_));
    for (int i = 0; i < frames; ++i) {
        // Checked before reading, so a one-shot that ends exactly with the buffer keeps its voice,
        // and is still counted, until the next Mix.
        if (voice.position >= samples.size()) {
            if (!voice.looping) {
                voice = Voice{};
                return;
            }
            voice.position = 0;
        }
        voice.actual.left = Approach(voice.actual.left, voice.gain.left, step);
        voice.actual.right = Approach(voice.actual.right, voice.gain.right, step);
        const float sample = samples[voice.position++];
        stereo[2 * i] += sample * voice.actual.left;
        stereo[2 * i + 1] += sample * voice.actual.right;
    }
    if (voice.stopping && voice.actual.left <= 0.0f && voice.actual.right <= 0.0f) {
        voice = Voice{};
    }
}

}  // namespace engine
