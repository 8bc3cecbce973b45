#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine::render {

/// The simple shapes a visual can have. Every shape fits the unit cube centred on its origin:
/// box 1 x 1 x 1; sphere of diameter 1; cylinder and cone of height 1 and diameter 1 (along y,
/// the cone's tip up); capsule of height 1 and diameter 0.5; disc of diameter 1 and plane of
/// 1 x 1 lying flat in the x-z plane, facing up (+y).
enum class MeshShape { Box, Sphere, Cylinder, Cone, Capsule, Disc, Plane };

/// A low-poly triangle mesh generated in code. Closed shapes wind their triangles so that the
/// computed normal points outward; flat ones face +y and are seen from both sides.
struct Mesh {
    std::vector<Vec3> vertices;
    std::vector<std::array<std::uint16_t, 3>> triangles;
    bool doubleSided = false;

    /// The shared mesh of a shape, built on first use.
    static const Mesh& Of(MeshShape shape);
    /// Whether the shape lies flat (disc, plane).
    static bool IsFlat(MeshShape shape) {
        return shape == MeshShape::Disc || shape == MeshShape::Plane;
    }
};

}  // namespace engine::render
