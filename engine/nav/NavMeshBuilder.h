#pragma once

// Private to the navigation sources: this header brings in Detour.

#include <DetourNavMesh.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshBuildSettings.h"

namespace engine {

/// What a nav mesh is built from: boxes given by their world corners (bit 0 of the index for
/// +x, bit 1 for +y, bit 2 for +z).
struct NavMeshGeometry {
    using Box = std::array<Vec3, 8>;
    std::vector<Box> walkable;
    std::vector<Box> obstacles;
};

struct DetourMeshDeleter {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
using DetourMeshPtr = std::unique_ptr<dtNavMesh, DetourMeshDeleter>;

/// Recast's pipeline over the geometry, as one Detour tile; null when nothing walkable is left.
DetourMeshPtr BuildDetourMesh(const NavMeshGeometry& geometry,
                              const NavMeshBuildSettings& settings);

/// The polygon flag every walkable polygon carries.
constexpr unsigned short kWalkablePolyFlag = 1;

}  // namespace engine
