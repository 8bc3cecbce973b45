/*
 * Renders a recipe into one channel of float samples at the synth's rate. A recipe without notes
 * becomes a single tone or noise burst, and one with notes becomes a tune with an optional bass
 * under it. Both paths size a zeroed buffer first and then let AddNote add into it, which is what
 * lets melody and bass overlap. The sum is not limited here, so a tune with bass can peak above
 * its gain.
 */
#include "engine/platform/SdlClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {
namespace {

using Wave = SdlClipRecipe::Wave;

constexpr float kTwoPi = 2.0f * math::kPi;
constexpr float kBassGain = 0.7f;

float NoteHz(int midiNote) {
    // Equal temperament around note 69 at 440 Hz: 12 notes up doubles it, so 81 gives 880 Hz, and
    // 60 gives about 261.6 Hz.
    return 440.0f * std::pow(2.0f, (midiNote - 69) / 12.0f);
}

/// One cycle of a periodic wave at phase in [0, 1).
float WaveAt(Wave wave, float phase) {
    switch (wave) {
        case Wave::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Wave::Triangle:
            // Starts at its peak: 1 at phase 0, -1 at 0.5, then back up. The attack fade hides
            // that jump at the start of a note.
            return 4.0f * std::abs(phase - 0.5f) - 1.0f;
        case Wave::Saw:
            return 2.0f * phase - 1.0f;
        case Wave::Sine:
        case Wave::Noise:
            break;
    }
    return std::sin(kTwoPi * phase);
}

/// Fade in over attack, out over release, so clips start and end without a click.
float Envelope(int index, int length, int attack, int release) {
    float gain = 1.0f;
    if (attack > 0 && index < attack) {
        gain = static_cast<float>(index) / static_cast<float>(attack);
    }
    const int fromEnd = length - 1 - index;
    if (release > 0 && fromEnd < release) {
        // Where the two fades overlap the lower one wins, so a note shorter than attack plus
        // release does not reach full gain.
        gain = std::min(gain, static_cast<float>(fromEnd) / static_cast<float>(release));
    }
    return gain;
}

/// A small xorshift generator: noise that is the same on every run.
class NoiseSource {
  public:
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Scales the 32-bit state to about -1..1.
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

  private:
    // Must not be zero: the shifts and xors would keep it at zero and Next would return -1
    // forever.
    std::uint32_t state_ = 0x9E3779B9u;
};

}  // namespace

std::vector<float> SdlClipSynth::Synthesize(const SdlClipRecipe& recipe) const {
    return recipe.notes.empty() ? OneShot(recipe) : Tune(recipe);
}

std::vector<float> SdlClipSynth::OneShot(const SdlClipRecipe& recipe) const {
    // At least one sample, so that even a tiny length gives a clip the mixer does not reject as
    // empty.
    const int length = std::max(1, static_cast<int>(recipe.seconds * sampleRate_));
    std::vector<float> samples(static_cast<std::size_t>(length), 0.0f);
    AddNote(recipe, recipe.startHz, 0, length, recipe.gain, samples);
    if (recipe.wave == Wave::Noise) {
        // Filtering takes most of the energy out of dark noise: bring its peak back to the gain.
        float peak = 0.0f;
        for (float sample : samples) {
            peak = std::max(peak, std::abs(sample));
        }
        // A recipe with gain 0 leaves only zeros, and scaling those would divide by zero.
        if (peak > 1e-6f) {
            for (float& sample : samples) {
                sample *= recipe.gain / peak;
            }
        }
    }
    return samples;
}

std::vector<float> SdlClipSynth::Tune(const SdlClipRecipe& recipe) const {
    const int noteLength = std::max(1, static_cast<int>(recipe.noteSeconds * sampleRate_));
    const int length = noteLength * static_cast<int>(recipe.notes.size());
    std::vector<float> samples(static_cast<std::size_t>(length), 0.0f);
    SdlClipRecipe steady = recipe;  // notes keep their pitch: no chirp inside a tune
    for (std::size_t i = 0; i < recipe.notes.size(); ++i) {
        // A rest adds nothing but still takes its slot, as i counts it in the start position.
        if (recipe.notes[i] >= 0) {
            const float hz = NoteHz(recipe.notes[i]);
            steady.endHz = steady.startHz = hz;
            AddNote(steady, hz, static_cast<int>(i) * noteLength, noteLength, recipe.gain, samples);
        }
    }
    if (!recipe.bass.empty()) {
        // Rounds down, so a few samples at the end may have no bass: 10 samples for 3 notes gives
        // 3 each and leaves 1. With more notes than samples it is 0, and the bass is skipped.
        const int bassLength = length / static_cast<int>(recipe.bass.size());
        SdlClipRecipe bass = steady;
        bass.wave = Wave::Sine;
        // Twice the melody's release, but at most half a bass note, so each note has time to sound
        // before it fades.
        bass.release = std::min(recipe.release * 2.0f, bassLength * 0.5f / sampleRate_);
        for (std::size_t i = 0; i < recipe.bass.size(); ++i) {
            if (recipe.bass[i] >= 0 && bassLength > 0) {
                const float hz = NoteHz(recipe.bass[i]);
                bass.startHz = bass.endHz = hz;
                AddNote(bass, hz, static_cast<int>(i) * bassLength, bassLength,
                        recipe.gain * kBassGain, samples);
            }
        }
    }
    return samples;
}

void SdlClipSynth::AddNote(const SdlClipRecipe& recipe, float hz, int start, int length, float gain,
                           std::vector<float>& samples) const {
    const int attack = static_cast<int>(recipe.attack * sampleRate_);
    const int release = static_cast<int>(recipe.release * sampleRate_);
    const float rate = static_cast<float>(sampleRate_);
    // Pitch slides exponentially from the start to the end frequency, as a chirp is heard.
    const float ratio = recipe.endHz / std::max(hz, 1.0f);
    // Made anew for each call, so each noise burst starts from the same sequence.
    NoiseSource noise;
    float phase = 0.0f;
    float filtered = 0.0f;
    const int end = std::min(start + length, static_cast<int>(samples.size()));
    for (int i = start; i < end; ++i) {
        const float progress = static_cast<float>(i - start) / static_cast<float>(length);
        // Halfway from 220 to 660 Hz the ratio 3 to the power 0.5 gives about 381 Hz, not the
        // middle value 440.
        const float frequency = hz * std::pow(ratio, progress);
        float value = 0.0f;
        if (recipe.wave == Wave::Noise) {
            // Low-passed white noise: the frequency is the cutoff of a one-pole filter.
            const float alpha = 1.0f - std::exp(-kTwoPi * frequency / rate);
            filtered += alpha * (noise.Next() - filtered);
            value = filtered;
        } else {
            value = WaveAt(recipe.wave, phase);
            // Phase is summed step by step because the frequency changes: working it out from the
            // time and the current frequency would bend the slide. The wrap keeps it in the range
            // WaveAt needs.
            phase = std::fmod(phase + frequency / rate, 1.0f);
        }
        samples[static_cast<std::size_t>(i)] +=
            value * gain * Envelope(i - start, length, attack, release);
    }
}

}  // namespace engine
