#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace engine {

/// Whether ray casts see trigger volumes.
enum class QueryTriggers { Collide, Ignore };

/// One ray of a batch cast: what PhysicsWorld::Raycast takes, in one value.
struct RaycastQuery {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};  ///< Any length but zero.
    float maxDistance = std::numeric_limits<float>::infinity();
    std::uint32_t layerMask = Layers::kEverything;
    QueryTriggers triggers = QueryTriggers::Collide;
};

}  // namespace engine
