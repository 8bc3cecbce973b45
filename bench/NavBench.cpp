/*
 * Times crowd updates for 200 walkers in an arena with pillars, once through the engine's nav mesh
 * and once through DetourCrowd directly. Both paths build the same scene, start the walkers at the
 * same points and share the destination functions, so their results can be compared pair by pair.
 * Each path runs with two loads: a new crossing every 600 frames, and a moving target renewed
 * every frame. Setup stays outside the timed loop, while handing out destinations is inside it.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshSource.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

namespace {

using engine::NavMeshSource;
using engine::Vec3;

/// An arena of 60 by 60 with a few pillars, as a fight level has.
void BuildArena(engine::Scene& scene) {
    engine::GameObject& floor = scene.CreateObject("Floor");
    // A height of 1 centred at -0.5 puts the floor's top at y = 0, the height at which walkers and
    // goals are placed.
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.transform().SetLocalScale({60, 1, 60});
    floor.AddComponent<NavMeshSource>(NavMeshSource::Kind::Walkable);
    for (int i = 0; i < 8; ++i) {
        engine::GameObject& pillar = scene.CreateObject("Pillar" + std::to_string(i));
        // Two rows of four: x is -21, -7, 7 or 21 and z is -10 or 10. Pillar 5, for example,
        // stands at x = -7, z = 10.
        pillar.transform().SetPosition(
            {static_cast<float>(i % 4) * 14.0f - 21.0f, 1, static_cast<float>(i / 4) * 20.0f - 10});
        pillar.transform().SetLocalScale({3, 2, 3});
        pillar.AddComponent<NavMeshSource>(NavMeshSource::Kind::Obstacle);
    }
    // Built last, when the floor and the pillars are all in the scene.
    scene.Service<engine::NavMesh>().Build();
}

// The goal keeps the walker's starting column and changes sides each round. Agent 3 goes to x =
// -16.5, z = -25 in round 0 and to z = 25 in round 1. Agents 20 apart have the same column and
// parity, so the ten walkers of a column share one goal.
Vec3 Goal(int agent, int round) {
    const float side = (agent + round) % 2 == 0 ? 25.0f : -25.0f;
    return {static_cast<float>(agent % 20) * 2.5f - 24.0f, 0, side};
}

/// 200 walkers spread over the arena.
std::vector<engine::NavMeshAgent*> AddWalkers(engine::Scene& scene) {
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < 200; ++i) {
        engine::GameObject& walker = scene.CreateObject("Walker" + std::to_string(i));
        // Ten rows of twenty, with x from -24 to 23.5 and z from -10 to 8.
        walker.transform().SetPosition(
            {static_cast<float>(i % 20) * 2.5f - 24.0f, 0, static_cast<float>(i / 20) * 2.0f - 10});
        agents.push_back(&walker.AddComponent<engine::NavMeshAgent>());
    }
    return agents;
}

/// Frames of the crowd on the arena; every `period` frames each walker is sent to
/// destination(walker, frame).
template <class Destination>
void RunCrowd(benchmark::State& state, int period, Destination destination) {
    engine::Scene scene;
    BuildArena(scene);
    const std::vector<engine::NavMeshAgent*> agents = AddWalkers(scene);
    engine::NavMesh& nav = scene.Service<engine::NavMesh>();
    int frame = 0;
    for (auto _ : state) {
        // Frame 0 satisfies this for every period, so the walkers have destinations before the
        // first update.
        if (frame % period == 0) {
            for (int i = 0; i < 200; ++i) {
                agents[static_cast<std::size_t>(i)]->SetDestination(destination(i, frame));
            }
        }
        // Only the crowd is advanced, not the whole scene frame, which keeps other component work
        // out of the time.
        nav.UpdateAgents(1.0f / 60.0f);
        ++frame;
    }
    // One item is one crowd frame, not one agent.
    state.SetItemsProcessed(state.iterations());
}

// A new crossing every ten seconds keeps the crowd walking.
void BM_CrowdUpdateOf200Agents(benchmark::State& state) {
    // 600 frames of 1/60 s are ten seconds; at frame 600 the round becomes 1 and each goal moves
    // to the opposite side.
    RunCrowd(state, 600, [](int agent, int frame) { return Goal(agent, frame / 600); });
}
BENCHMARK(BM_CrowdUpdateOf200Agents)->Unit(benchmark::kMicrosecond);

/// Where walker i chases at a frame: a target that keeps moving round a circle, as a monster
/// chasing a running enemy does.
Vec3 MovingTarget(int agent, int frame) {
    // The target turns 0.02 radians a frame, and neighbouring agents are 0.3 radians apart. Radii
    // run from 8 to 20, which stays within the arena's half width of 30. Agent 7 at frame 0 has
    // angle 2.1 and radius 14.
    const float angle = 0.02f * static_cast<float>(frame) + 0.3f * static_cast<float>(agent);
    const float radius = 8.0f + static_cast<float>(agent % 5) * 3.0f;
    return {std::cos(angle) * radius, 0, std::sin(angle) * radius};
}

// A fight's crowd: every walker gets a new destination every frame, across the pillars.
void BM_CrowdUpdateOf200AgentsWithNewDestinationsEveryFrame(benchmark::State& state) {
    RunCrowd(state, 1, MovingTarget);
}
BENCHMARK(BM_CrowdUpdateOf200AgentsWithNewDestinationsEveryFrame)->Unit(benchmark::kMicrosecond);

/// DetourCrowd driven directly, with the settings the nav mesh's crowd uses, on the same mesh
/// and walkers: the yardstick the crowd wrapper is held to. A game using it would still read
/// each walker's position back every frame, so that is counted too.
class RawCrowd {
  public:
    // Collects the boxes from the scene's sources, so the sources must exist before this is
    // constructed; the mesh is then built with the default build settings.
    explicit RawCrowd(engine::Scene& scene) {
        engine::NavMeshGeometry geometry;
        for (const NavMeshSource* source : scene.FindObjectsOfType<NavMeshSource>(true)) {
            auto& boxes = source->SourceKind() == NavMeshSource::Kind::Walkable
                              ? geometry.walkable
                              : geometry.obstacles;
            boxes.push_back(source->WorldCorners());
        }
        mesh_ = engine::BuildDetourMesh(geometry, engine::NavMeshBuildSettings{});
        query_->init(mesh_.get(), kQueryNodes);
        crowd_->init(kCapacity, kMaxAgentRadius, mesh_.get());
        // The same filter serves the point lookups here and the crowd's filter slot 0, so both
        // accept the same polygons.
        filter_.setIncludeFlags(engine::kWalkablePolyFlag);
        filter_.setExcludeFlags(0);
        *crowd_->getEditableFilter(0) = filter_;
        // The slot's parameters are copied, changed and written back, which keeps the values not
        // named here at Detour's defaults.
        dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(0);
        avoidance.velBias = 0.5f;
        avoidance.adaptiveDivs = 5;
        avoidance.adaptiveRings = 2;
        avoidance.adaptiveDepth = 2;
        crowd_->setObstacleAvoidanceParams(0, &avoidance);
    }

    /// A walker as a NavMeshAgent of the default settings is one.
    void Add(const Vec3& position) {
        // This agent belongs to no scene and only supplies the default values.
        const engine::NavMeshAgent defaults;
        // Zeroing selects filter and avoidance slot 0, the ones the constructor sets up.
        dtCrowdAgentParams params{};
        params.radius = defaults.Radius();
        params.height = defaults.Height();
        params.maxAcceleration = defaults.Acceleration();
        params.maxSpeed = defaults.Speed();
        // Both ranges scale with the radius: a radius of 0.5 would give 4 and 15.
        params.collisionQueryRange = params.radius * 8.0f;
        params.pathOptimizationRange = params.radius * 30.0f;
        params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                             DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;
        Vec3 onMesh;
        Nearest(position, onMesh);
        // Agents are only added, never removed, so the crowd's index for a walker equals its index
        // in positions_. SetDestination and Update rely on this.
        crowd_->addAgent(&onMesh.x, &params);
        positions_.emplace_back(onMesh);
    }
    void SetDestination(int agent, const Vec3& target) {
        Vec3 onMesh;
        // A zero reference means no polygon lies within reach; the walker then keeps its former
        // target.
        if (const dtPolyRef poly = Nearest(target, onMesh)) {
            crowd_->requestMoveTarget(agent, poly, &onMesh.x);
        }
    }
    void Update(float deltaTime) {
        crowd_->update(deltaTime, nullptr);
        for (std::size_t i = 0; i < positions_.size(); ++i) {
            const float* at = crowd_->getAgent(static_cast<int>(i))->npos;
            positions_[i] = Vec3(at[0], at[1], at[2]);
        }
        // Keeps the compiler from dropping the position copies as unused work.
        benchmark::DoNotOptimize(positions_.data());
    }

  private:
    static constexpr int kQueryNodes = 2048;
    static constexpr int kCapacity = 256;
    static constexpr float kMaxAgentRadius = 2.0f;
    static constexpr float kReach = 4.0f;

    dtPolyRef Nearest(const Vec3& point, Vec3& onMesh) {
        // Detour takes half extents, so the search box reaches 4 units each way along every axis.
        const Vec3 reach(kReach);
        dtPolyRef poly = 0;
        query_->findNearestPoly(&point.x, &reach.x, &filter_, &poly, &onMesh.x);
        return poly;
    }

    // Declared before the query and the crowd, which point into the mesh, so it is destroyed after
    // them.
    engine::DetourMeshPtr mesh_;
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query_{dtAllocNavMeshQuery(),
                                                                      dtFreeNavMeshQuery};
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd_{dtAllocCrowd(), dtFreeCrowd};
    dtQueryFilter filter_;
    std::vector<Vec3> positions_;
};

/// RunCrowd's walkers and destinations on RawCrowd.
template <class Destination>
void RunRawCrowd(benchmark::State& state, int period, Destination destination) {
    engine::Scene scene;
    BuildArena(scene);
    RawCrowd crowd(scene);
    for (int i = 0; i < 200; ++i) {
        // These start points must stay equal to those in AddWalkers, or the two paths no longer
        // measure the same crowd.
        crowd.Add(
            {static_cast<float>(i % 20) * 2.5f - 24.0f, 0, static_cast<float>(i / 20) * 2.0f - 10});
    }
    int frame = 0;
    for (auto _ : state) {
        // Destinations are renewed on the same schedule as in RunCrowd, also within the timed
        // loop.
        if (frame % period == 0) {
            for (int i = 0; i < 200; ++i) {
                crowd.SetDestination(i, destination(i, frame));
            }
        }
        crowd.Update(1.0f / 60.0f);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_RawDetourCrowdUpdateOf200Agents(benchmark::State& state) {
    // The counterpart of BM_CrowdUpdateOf200Agents, with the same 600-frame rounds.
    RunRawCrowd(state, 600, [](int agent, int frame) { return Goal(agent, frame / 600); });
}
BENCHMARK(BM_RawDetourCrowdUpdateOf200Agents)->Unit(benchmark::kMicrosecond);

void BM_RawDetourCrowdUpdateOf200AgentsWithNewDestinationsEveryFrame(benchmark::State& state) {
    // A period of 1 requests a new target for all 200 walkers before every update.
    RunRawCrowd(state, 1, MovingTarget);
}
BENCHMARK(BM_RawDetourCrowdUpdateOf200AgentsWithNewDestinationsEveryFrame)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
