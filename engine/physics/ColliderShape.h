#pragma once

#include "engine/core/Math.h"

namespace engine {

/// The volume of a collider in world units, as the physics world builds it. Colliders describe
/// themselves with it, so the world can rebuild a shape only when its numbers change.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };

    Kind kind = Kind::Box;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};  ///< Box: half size along the object's axes. [>= 0]
    float radius = 0.5f;                 ///< Sphere and capsule. [world units, >= 0]
    float height = 2.0f;                 ///< Capsule: end to end, caps included. [world units]
    int axis = 1;                        ///< Capsule: its long axis, 0 x, 1 y, 2 z.

    bool operator==(const ColliderShape&) const = default;
};

}  // namespace engine
