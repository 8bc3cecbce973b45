#pragma once

#include "engine/core/Math.h"

namespace engine {

/// A point on the nav mesh found near a queried point.
struct NavMeshHit {
    Vec3 position{0, 0, 0};  ///< On the walkable surface, in world space.
    float distance = 0;      ///< From the queried point. [world units]
};

}  // namespace engine
