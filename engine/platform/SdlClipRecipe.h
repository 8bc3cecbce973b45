#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/platform/Json.h"

namespace engine {

/// How one synthesized clip sounds: a short tone, a chirp (a tone whose pitch slides), a noise
/// burst, or a tune of notes. The sound backend turns recipes into samples at start.
struct SdlClipRecipe {
    enum class Wave { Sine, Square, Triangle, Saw, Noise };

    Wave wave = Wave::Sine;
    float startHz = 440.0f;  ///< Pitch at the start; for noise, the low-pass cutoff. [Hz, > 0]
    float endHz = 440.0f;    ///< Pitch at the end: a chirp when it differs. [Hz, > 0]
    float seconds = 0.15f;   ///< Length of a one-shot clip. [s, > 0]
    float attack = 0.005f;   ///< Fade-in time. [s, >= 0]
    float release = 0.06f;   ///< Fade-out time at the end (of each note for tunes). [s, >= 0]
    float gain = 0.6f;       ///< Peak amplitude. [0 .. 1]
    /// A tune: MIDI note numbers (a negative number is a rest), each noteSeconds long. When set,
    /// wave and pitch describe the instrument and seconds is ignored.
    std::vector<int> notes;
    /// Bass notes under the tune, spread evenly over its length (optional).
    std::vector<int> bass;
    float noteSeconds = 0.25f;  ///< [s, > 0]

    /// The named recipes the game's sounds use when no data file overrides them.
    static std::map<std::string, SdlClipRecipe> Defaults();
    /// The tone played for a clip name no recipe knows.
    static SdlClipRecipe Fallback();
    /// The looping background tune played for a music name no recipe knows.
    static SdlClipRecipe DefaultTune();

    /// Reads {"clips": {"name": {"wave": "square", "from": 880, "to": 1320, "seconds": 0.1,
    /// "attack": 0.005, "release": 0.05, "gain": 0.5, "notes": [...], "bass": [...],
    /// "noteSeconds": 0.2}}} into recipes, over the ones given. Members that are missing or of
    /// the wrong type keep their defaults; values are clamped to their limits.
    static void ReadFrom(const Json& document, std::map<std::string, SdlClipRecipe>& recipes);
};

}  // namespace engine
