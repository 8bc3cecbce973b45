#include <benchmark/benchmark.h>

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

void BM_CrowdUpdateOf200Agents(benchmark::State& state) {
    engine::Scene scene;
    BuildArena(scene);
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < 200; ++i) {
        engine::GameObject& walker = scene.CreateObject("Walker" + std::to_string(i));
        walker.transform().SetPosition(
            {static_cast<float>(i % 20) * 2.5f - 24.0f, 0, static_cast<float>(i / 20) * 2.0f - 10});
        agents.push_back(&walker.AddComponent<engine::NavMeshAgent>());
    }
    engine::NavMesh& nav = scene.Service<engine::NavMesh>();
    int frame = 0;
    for (auto _ : state) {
        // A new crossing every ten seconds keeps the crowd walking.
        if (frame % 600 == 0) {
            for (int i = 0; i < 200; ++i) {
                agents[static_cast<std::size_t>(i)]->SetDestination(Goal(i, frame / 600));
            }
        }
        nav.UpdateAgents(1.0f / 60.0f);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CrowdUpdateOf200Agents);

}  // namespace
