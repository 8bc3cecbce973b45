/*
 * Builds the table of built-in sound recipes and lays the values of a JSON document over it. Each
 * named object in the document starts from the recipe already in the map, or from the fallback
 * tone if the name is new, and replaces the members it gives in a usable form. Numbers from the
 * document are clamped as they are read; the built-in values are taken as written, so a new one
 * must be sensible by itself.
 */
#include "engine/platform/SdlClipRecipe.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using Wave = SdlClipRecipe::Wave;

constexpr float kMinHz = 20.0f;
constexpr float kMaxHz = 20000.0f;
constexpr float kMaxSeconds = 10.0f;
constexpr int kMaxNotes = 512;
constexpr int kLowestNote = 0;
constexpr int kHighestNote = 127;

SdlClipRecipe Tone(Wave wave, float startHz, float endHz, float seconds, float gain) {
    SdlClipRecipe recipe;
    recipe.wave = wave;
    recipe.startHz = startHz;
    recipe.endHz = endHz;
    recipe.seconds = seconds;
    recipe.gain = gain;
    // Keeps the fade-out within the second half of a short tone: 0.03 s gets a release of 0.015 s
    // instead of the default 0.06 s.
    recipe.release = std::min(recipe.release, seconds * 0.5f);
    return recipe;
}

SdlClipRecipe Melody(std::vector<int> notes, float noteSeconds, float gain) {
    // The pitch and the length of 1 s are only fillers: the synth takes each pitch from the notes
    // and the length from noteSeconds.
    SdlClipRecipe recipe = Tone(Wave::Triangle, 440.0f, 440.0f, 1.0f, gain);
    recipe.notes = std::move(notes);
    recipe.noteSeconds = noteSeconds;
    recipe.release = noteSeconds * 0.4f;
    return recipe;
}

float ReadFloat(const Json& object, const char* key, float fallback, float low, float high) {
    const std::optional<double> value = json::GetNumber(object, key);
    // A NaN would pass through std::clamp unchanged and reach the synth, so it counts as missing.
    if (!value || !std::isfinite(*value)) {
        return fallback;
    }
    return std::clamp(static_cast<float>(*value), low, high);
}

std::vector<int> ReadNotes(const Json& object, const char* key, std::vector<int> fallback) {
    // An array that is present replaces the old notes even when it is empty. That is how a
    // document turns a built-in tune into a plain tone: "notes": [].
    if (!object.contains(key) || !object[key].is_array()) {
        return fallback;
    }
    std::vector<int> notes;
    for (const Json& note : object[key]) {
        if (static_cast<int>(notes.size()) >= kMaxNotes) {
            break;
        }
        // Other entries are dropped rather than turned into rests, so later notes move up: [60,
        // "x", 64] gives two notes.
        if (note.is_number_integer()) {
            const auto number = note.get<long long>();
            // Each negative number becomes the rest -1, and one above the range is lowered to its
            // top: -5 gives -1, 200 gives 127.
            notes.push_back(number < kLowestNote
                                ? -1
                                : static_cast<int>(std::min<long long>(number, kHighestNote)));
        }
    }
    return notes;
}

Wave ReadWave(const Json& object, Wave fallback) {
    const std::optional<std::string> name = json::GetString(object, "wave");
    if (!name) {
        return fallback;
    }
    if (*name == "sine")
        return Wave::Sine;
    if (*name == "square")
        return Wave::Square;
    if (*name == "triangle")
        return Wave::Triangle;
    if (*name == "saw")
        return Wave::Saw;
    if (*name == "noise")
        return Wave::Noise;
    return fallback;
}

// The recipe comes in by value as the base, and each member is its own fallback.
SdlClipRecipe ReadRecipe(const Json& object, SdlClipRecipe recipe) {
    recipe.wave = ReadWave(object, recipe.wave);
    recipe.startHz = ReadFloat(object, "from", recipe.startHz, kMinHz, kMaxHz);
    // A recipe that names only its start pitch is a steady tone.
    const float endFallback = object.contains("from") ? recipe.startHz : recipe.endHz;
    // Needs startHz to be read already. Over a base of 988 to 1319 Hz, "from": 500 alone gives a
    // steady 500 Hz, while "to": 500 alone slides from 988 to 500 Hz.
    recipe.endHz = ReadFloat(object, "to", endFallback, kMinHz, kMaxHz);
    recipe.seconds = ReadFloat(object, "seconds", recipe.seconds, 0.01f, kMaxSeconds);
    recipe.attack = ReadFloat(object, "attack", recipe.attack, 0.0f, kMaxSeconds);
    recipe.release = ReadFloat(object, "release", recipe.release, 0.0f, kMaxSeconds);
    recipe.gain = ReadFloat(object, "gain", recipe.gain, 0.0f, 1.0f);
    recipe.notes = ReadNotes(object, "notes", recipe.notes);
    recipe.bass = ReadNotes(object, "bass", recipe.bass);
    recipe.noteSeconds = ReadFloat(object, "noteSeconds", recipe.noteSeconds, 0.02f, 4.0f);
    return recipe;
}

}  // namespace

std::map<std::string, SdlClipRecipe> SdlClipRecipe::Defaults() {
    std::map<std::string, SdlClipRecipe> recipes;
    recipes["win"] = Melody({72, 76, 79, 84}, 0.12f, 0.5f);
    recipes["lose"] = Melody({67, 63, 60, 55}, 0.16f, 0.5f);
    recipes["coin"] = Tone(Wave::Square, 988.0f, 1319.0f, 0.09f, 0.3f);
    recipes["arrow_tick"] = Tone(Wave::Sine, 1760.0f, 1760.0f, 0.03f, 0.4f);
    recipes["shot"] = Tone(Wave::Noise, 6000.0f, 900.0f, 0.12f, 0.45f);
    recipes["attack"] = Tone(Wave::Noise, 1800.0f, 300.0f, 0.14f, 0.5f);
    recipes["battle_start"] = Tone(Wave::Saw, 220.0f, 660.0f, 0.45f, 0.35f);
    recipes["merge"] = Tone(Wave::Triangle, 523.0f, 1047.0f, 0.22f, 0.55f);
    recipes["heart"] = Melody({76, 81}, 0.1f, 0.45f);
    recipes["pick_coin"] = Tone(Wave::Square, 1319.0f, 1760.0f, 0.08f, 0.3f);
    recipes["lightning"] = Tone(Wave::Noise, 9000.0f, 120.0f, 0.4f, 0.55f);
    recipes["buy_monster"] = Tone(Wave::Triangle, 392.0f, 784.0f, 0.16f, 0.5f);
    recipes["new_monster"] = Melody({67, 72, 76, 79, 84}, 0.09f, 0.5f);
    recipes["click"] = Tone(Wave::Sine, 1200.0f, 900.0f, 0.04f, 0.4f);
    recipes["music"] = DefaultTune();
    return recipes;
}

SdlClipRecipe SdlClipRecipe::Fallback() {
    return Tone(Wave::Sine, 660.0f, 660.0f, 0.12f, 0.4f);
}

SdlClipRecipe SdlClipRecipe::DefaultTune() {
    // Eight bars of a light C major loop with a walking bass; -1 rests.
    SdlClipRecipe tune = Melody({72, 76, 79, 76, 74, 77, 81, 77, 72, 76, 79, 84, 83, 79, 74, -1,
                                 69, 72, 76, 72, 71, 74, 77, 74, 72, 76, 79, 76, 72, -1, 67, -1},
                                0.22f, 0.22f);
    // Eight bass notes under 32 melody slots: each lasts four slots, 0.88 s. A count that does not
    // divide the melody evenly would drift off its beat.
    tune.bass = {48, 53, 48, 43, 45, 50, 48, 43};
    return tune;
}

void SdlClipRecipe::ReadFrom(const Json& document, std::map<std::string, SdlClipRecipe>& recipes) {
    if (!document.is_object() || !document.contains("clips") || !document["clips"].is_object()) {
        return;
    }
    for (const auto& [name, object] : document["clips"].items()) {
        if (!object.is_object()) {
            continue;
        }
        // Looked up before recipes[name] can insert the name; otherwise a new name would be found
        // with default values and miss the fallback tone.
        const auto known = recipes.find(name);
        recipes[name] = ReadRecipe(object, known != recipes.end() ? known->second : Fallback());
    }
}

}  // namespace engine
