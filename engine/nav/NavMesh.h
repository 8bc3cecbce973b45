#pragma once

#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshHit.h"

namespace engine {

class NavMeshAgent;

/// The scene's navigation (scene.Service<NavMesh>()), on Recast, Detour and DetourCrowd: the nav
/// mesh of the loaded level and the crowd of walking agents on it. The mesh is built on request
/// (the level manager asks once a level has been copied into the scene); every frame, after
/// the per-frame hooks and routines, the agents walk one step.
class NavMesh : public SceneService {
  public:
    explicit NavMesh(Scene& scene);
    ~NavMesh() override;
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// Builds the mesh from the scene's live sources, replacing the previous mesh; objects
    /// waiting to be destroyed (or below one) are left out. Agents are put back on the new
    /// mesh where they stand. False, and no mesh, when no walkable source exists or nothing
    /// walkable is left.
    bool Build();
    /// Forgets the mesh; agents stand still until the next build.
    void Clear();
    bool HasMesh() const;

    /// Settings of the next build.
    const NavMeshBuildSettings& BuildSettings() const { return settings_; }
    void SetBuildSettings(const NavMeshBuildSettings& settings) { settings_ = settings; }

    /// The nearest walkable point within maxDistance of a point; none beyond it or without a
    /// mesh.
    std::optional<NavMeshHit> SamplePosition(const Vec3& point, float maxDistance) const;

    /// Walks every agent for a frame of this length: run by the frame loop; benchmarks call it
    /// directly.
    void UpdateAgents(float deltaTime);

    /// "navAgents": the agents registered.
    void CountHeld(SceneCensus& census) const override;

  private:
    friend class NavMeshAgent;
    struct Impl;

    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    bool RequestDestination(NavMeshAgent& agent, const Vec3& target);
    void CancelDestination(NavMeshAgent& agent);
    void ApplyStop(NavMeshAgent& agent);
    bool WarpAgent(NavMeshAgent& agent, const Vec3& position);
    bool AgentHasPath(const NavMeshAgent& agent) const;
    bool AgentPathPending(const NavMeshAgent& agent) const;
    float AgentRemainingDistance(const NavMeshAgent& agent) const;
    std::optional<Vec3> AgentDestination(const NavMeshAgent& agent) const;
    Vec3 AgentVelocity(const NavMeshAgent& agent) const;
    bool AgentOnMesh(const NavMeshAgent& agent) const;

    Scene& scene_;
    int hookId_ = 0;
    NavMeshBuildSettings settings_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
