#pragma once

#include "engine/core/Math.h"

namespace engine::render {

/// The one fixed light every shape is shaded by, on the CPU and on a GPU alike: a face's colour
/// is its own times kAmbient plus kDiffuse times how squarely it faces the light.
struct Lighting {
    /// Where the light comes from: above, a little to the left and from the camera's side.
    static Vec3 ToLight() { return glm::normalize(Vec3(-0.3f, 1.0f, -0.5f)); }
    static constexpr float kAmbient = 0.5f;
    static constexpr float kDiffuse = 0.5f;
    /// A glowing face is its colour lifted this far toward white, the same from every side.
    static constexpr float kGlowLift = 0.25f;
};

}  // namespace engine::render
