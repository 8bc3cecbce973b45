#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace engine {

/// The closest collider a ray met.
struct RaycastHit {
    Ref<Collider> collider;
    Ref<GameObject> gameObject;  ///< The collider's object.
    Vec3 point{0, 0, 0};         ///< Where the ray entered the collider, in world space.
    Vec3 normal{0, 1, 0};        ///< The surface normal there, unit length.
    float distance = 0;          ///< From the ray's origin to the point. [world units]
};

}  // namespace engine
