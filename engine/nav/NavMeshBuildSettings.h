#pragma once

namespace engine {

/// The walker the nav mesh is built for and the grain of the build.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;      ///< Walls and holes keep this clearance. [world units, > 0]
    float agentHeight = 2.0f;      ///< Headroom a walkable place needs. [world units, > 0]
    float agentMaxClimb = 0.4f;    ///< Highest step walked over. [world units, >= 0]
    float agentMaxSlope = 45.0f;   ///< Steepest walkable surface. [degrees, 0 .. 90]
    float cellSize = 1.0f / 6.0f;  ///< Horizontal grain of the build. [world units, > 0]
    float cellHeight = 0.1f;       ///< Vertical grain of the build. [world units, > 0]
};

}  // namespace engine
