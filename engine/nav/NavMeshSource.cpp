#include "engine/nav/NavMeshSource.h"

#include "engine/core/Transform.h"

namespace engine {

std::array<Vec3, 8> NavMeshSource::WorldCorners() const {
    // Corner i has bit 0 for +x, bit 1 for +y and bit 2 for +z.
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const Vec3 sign((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        corners[static_cast<std::size_t>(i)] = transform().TransformPoint(center_ + sign * size_);
    }
    return corners;
}

}  // namespace engine
