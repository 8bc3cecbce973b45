#pragma once

#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace engine {

/// The game's one seedable random generator. The distributions are written here rather than
/// taken from <random>, so a seed gives the same numbers with every standard library.
class Random {
  public:
    explicit Random(std::uint32_t seed = 1) : engine_(seed) {}

    void Seed(std::uint32_t seed) { engine_.seed(seed); }
    /// An integer in [min, max); an empty range [a, a) gives a.
    int Range(int min, int max);
    /// A float in [min, max].
    float Range(float min, float max);
    /// A float in [0, 1].
    float Value();
    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();
    std::uint32_t Next() { return engine_(); }

    /// The process-wide generator the game draws from.
    static Random& Global();

  private:
    std::mt19937 engine_;
};

}  // namespace engine
