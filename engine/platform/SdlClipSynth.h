#pragma once

#include <vector>

#include "engine/platform/SdlClipRecipe.h"

namespace engine {

/// Turns clip recipes into mono samples in [-1, 1]. Noise comes from a generator of its own, so
/// synthesizing never draws on the game's seeded random numbers.
class SdlClipSynth {
  public:
    explicit SdlClipSynth(int sampleRate) : sampleRate_(sampleRate) {}

    std::vector<float> Synthesize(const SdlClipRecipe& recipe) const;

  private:
    std::vector<float> OneShot(const SdlClipRecipe& recipe) const;
    std::vector<float> Tune(const SdlClipRecipe& recipe) const;
    /// Adds one note of the recipe's instrument at a start sample.
    void AddNote(const SdlClipRecipe& recipe, float hz, int start, int length, float gain,
                 std::vector<float>& samples) const;

    int sampleRate_;
};

}  // namespace engine
