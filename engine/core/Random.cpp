/*
 * Turns raw 32-bit engine output into ranged integers, floats and points; all of these draw from
 * the same engine_, so each draw moves the shared sequence on.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // Widened to 64 bits because max - min can exceed an int, as from -2000000000 to 2000000000.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    const std::uint64_t high = engine_();
    const std::uint64_t low = engine_();
    const std::uint64_t draw = (high << 32) | low;
    return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
    return static_cast<float>(engine_()) / 4294967295.0f;
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

Vec2 Random::InsideUnitCircle() {
    const float angle = Value() * 2.0f * math::kPi;
    // The square root spreads points evenly over the area; a plain Value() would crowd the centre.
    const float radius = std::sqrt(Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        const Vec3 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        // Points in the cube's corners are thrown away and drawn again.
        if (glm::dot(point, point) <= 1.0f) {
            return point;
        }
    }
}

Random& Random::Global() {
    static Random random;
    return random;
}

}  // namespace engine
