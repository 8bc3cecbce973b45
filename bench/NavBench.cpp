#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"

namespace {

using engine::NavMeshSource;
using engine::Vec3;

/// An arena of 60 by 60 with a few pillars, as a fight level has.
void BuildArena(engine::Scene& scene) {
    engine::GameObject& floor = scene.CreateObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.transform().SetLocalScale({60, 1, 60});
    floor.AddComponent<NavMeshSource>(NavMeshSource::Kind::Walkable);
    for (int i = 0; i < 8; ++i) {
        engine::GameObject& pillar = scene.CreateObject("Pillar" + std::to_string(i));
        pillar.transform().SetPosition(
            {static_cast<float>(i % 4) * 14.0f - 21.0f, 1, static_cast<float>(i / 4) * 20.0f - 10});
        pillar.transform().SetLocalScale({3, 2, 3});
        pillar.AddComponent<NavMeshSource>(NavMeshSource::Kind::Obstacle);
    }
    scene.Service<engine::NavMesh>().Build();
}

Vec3 Goal(int agent, int round) {
    const float side = (agent + round) % 2 == 0 ? 25.0f : -25.0f;
    return {static_cast<float>(agent % 20) * 2.5f - 24.0f, 0, side};
}

/// 200 walkers spread over the arena.
std::vector<engine::NavMeshAgent*> AddWalkers(engine::Scene& scene) {
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < 200; ++i) {
        engine::GameObject& walker = scene.CreateObject("Walker" + std::to_string(i));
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
        if (frame % period == 0) {
            for (int i = 0; i < 200; ++i) {
                agents[static_cast<std::size_t>(i)]->SetDestination(destination(i, frame));
            }
        }
        nav.UpdateAgents(1.0f / 60.0f);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations());
}

// A new crossing every ten seconds keeps the crowd walking.
void BM_CrowdUpdateOf200Agents(benchmark::State& state) {
    RunCrowd(state, 600, [](int agent, int frame) { return Goal(agent, frame / 600); });
}
BENCHMARK(BM_CrowdUpdateOf200Agents)->Unit(benchmark::kMicrosecond);

/// Where walker i chases at a frame: a target that keeps moving round a circle, as a monster
/// chasing a running enemy does.
Vec3 MovingTarget(int agent, int frame) {
    const float angle = 0.02f * static_cast<float>(frame) + 0.3f * static_cast<float>(agent);
    const float radius = 8.0f + static_cast<float>(agent % 5) * 3.0f;
    return {std::cos(angle) * radius, 0, std::sin(angle) * radius};
}

// A fight's crowd: every walker gets a new destination every frame, across the pillars.
void BM_CrowdUpdateOf200AgentsWithNewDestinationsEveryFrame(benchmark::State& state) {
    RunCrowd(state, 1, MovingTarget);
}
BENCHMARK(BM_CrowdUpdateOf200AgentsWithNewDestinationsEveryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
