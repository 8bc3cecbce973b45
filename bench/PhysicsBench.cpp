#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::Vec3;

constexpr int kGridColumns = 25;
constexpr float kGridSpacing = 2.0f;

/// Counts the reports of a trigger, as the game's pickups and vision spheres listen to them.
class ContactCounter : public engine::Component {
  public:
    void OnTriggerEnter(engine::Collider&) override { ++contacts_; }
    void OnTriggerStay(engine::Collider&) override { ++contacts_; }

  private:
    long contacts_ = 0;
};

Vec3 GridPoint(int i) {
    return {static_cast<float>(i % kGridColumns) * kGridSpacing, 0,
            static_cast<float>(i / kGridColumns) * kGridSpacing};
}

/// Where the i-th walker is at a frame: a small circle around its grid point, so that
/// neighbours keep meeting and parting.
Vec3 Wander(int i, int frame) {
    const float angle = 0.05f * static_cast<float>(frame) + 0.7f * static_cast<float>(i);
    return GridPoint(i) + Vec3(std::cos(angle), 0, std::sin(angle)) * 0.8f;
}

/// Unit boxes on the grid on the "Monster" layer, each standing on a cell object under a
/// board object, as the board's monsters do.
std::vector<engine::GameObject*> AddMonsterGrid(engine::Scene& scene, int count) {
    const int layer = engine::Layers::NameToLayer("Monster");
    engine::GameObject& board = scene.CreateObject("Board");
    std::vector<engine::GameObject*> monsters;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& cell = scene.CreateObject("Cell" + std::to_string(i), &board);
        cell.transform().SetLocalPosition(GridPoint(i));
        engine::GameObject& box = scene.CreateObject("Monster" + std::to_string(i), &cell);
        box.SetLayer(layer);
        box.AddComponent<engine::BoxCollider>();
        monsters.push_back(&box);
    }
    return monsters;
}

// 500 rays per iteration against 500 colliders that all moved since the last rays: what a
// frame of pointer, line-of-sight and pickup tests costs in a busy fight.
void BM_500RaysAgainst500MovingColliders(benchmark::State& state) {
    engine::Scene scene;
    const std::vector<engine::GameObject*> monsters = AddMonsterGrid(scene, 500);
    engine::PhysicsWorld& physics = scene.Service<engine::PhysicsWorld>();
    const std::uint32_t mask = engine::Layers::GetMask({"Monster"});
    int frame = 0;
    long hits = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < monsters.size(); ++i) {
            const int index = static_cast<int>(i);
            monsters[i]->transform().SetLocalPosition(Wander(index, frame) - GridPoint(index));
        }
        for (int ray = 0; ray < 500; ++ray) {
            // A camera-like ray from above the grid, aimed at a different box each time.
            const Vec3 target = GridPoint(ray);
            const Vec3 origin(24, 30, -20);
            hits += physics.Raycast(origin, target - origin, engine::PhysicsWorld::kUnlimited, mask)
                        .has_value();
        }
        ++frame;
    }
    benchmark::DoNotOptimize(hits);
    state.counters["hits_per_ray"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations() * 500);
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_500RaysAgainst500MovingColliders)->Unit(benchmark::kMicrosecond);

// The same rays as one batch cast.
void BM_500RaysAsOneBatchAgainst500MovingColliders(benchmark::State& state) {
    engine::Scene scene;
    const std::vector<engine::GameObject*> monsters = AddMonsterGrid(scene, 500);
    engine::PhysicsWorld& physics = scene.Service<engine::PhysicsWorld>();
    std::vector<engine::RaycastQuery> queries;
    for (int ray = 0; ray < 500; ++ray) {
        const Vec3 origin(24, 30, -20);
        queries.push_back({origin, GridPoint(ray) - origin, engine::PhysicsWorld::kUnlimited,
                           engine::Layers::GetMask({"Monster"})});
    }
    std::vector<std::optional<engine::RaycastHit>> hits;
    int frame = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < monsters.size(); ++i) {
            const int index = static_cast<int>(i);
            monsters[i]->transform().SetLocalPosition(Wander(index, frame) - GridPoint(index));
        }
        physics.RaycastBatch(queries, hits);
        benchmark::DoNotOptimize(hits.data());
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_500RaysAsOneBatchAgainst500MovingColliders)->Unit(benchmark::kMicrosecond);

// A fight-sized physics step: 200 rigid bodies (half kinematic, half pushed by Bullet) moved
// every step, each carrying a vision trigger, among 30 static pickup triggers.
void BM_PhysicsStepWith200MovingBodiesAndTriggers(benchmark::State& state) {
    engine::Scene scene;
    std::vector<engine::Rigidbody*> bodies;
    const int monsterLayer = engine::Layers::NameToLayer("Monster");
    for (int i = 0; i < 200; ++i) {
        engine::GameObject& unit = scene.CreateObject("Unit" + std::to_string(i));
        unit.SetLayer(monsterLayer);
        unit.transform().SetPosition(Wander(i, 0));
        unit.AddComponent<engine::CapsuleCollider>(0.4f, 1.8f, Vec3(0, 0.9f, 0));
        auto& body = unit.AddComponent<engine::Rigidbody>();
        body.SetIsKinematic(i % 2 == 0);
        bodies.push_back(&body);
        engine::GameObject& vision = scene.CreateObject("Vision", &unit);
        vision.AddComponent<engine::SphereCollider>(1.5f).SetIsTrigger(true);
        vision.AddComponent<ContactCounter>();
    }
    for (int i = 0; i < 30; ++i) {
        engine::GameObject& pickup = scene.CreateObject("Pickup" + std::to_string(i));
        pickup.transform().SetPosition(GridPoint(i * 6) + Vec3(1, 0, 1));
        pickup.AddComponent<engine::SphereCollider>(0.5f).SetIsTrigger(true);
        pickup.AddComponent<ContactCounter>();
    }
    engine::PhysicsWorld& physics = scene.Service<engine::PhysicsWorld>();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            bodies[i]->MovePosition(Wander(static_cast<int>(i), frame));
        }
        physics.Step(engine::FrameClock::kFixedDeltaTime);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsStepWith200MovingBodiesAndTriggers)->Unit(benchmark::kMicrosecond);

/// A scene's physics world made, with its first collider (a board's cell), and let go of: what
/// a scene's first frame pays when its first collider comes live in it.
void BM_PhysicsWorldMadeWithItsFirstCollider(benchmark::State& state) {
    for (auto _ : state) {
        engine::Scene scene;
        engine::GameObject& cell = scene.CreateObject("Cell");
        cell.AddComponent<engine::BoxCollider>();
        benchmark::DoNotOptimize(scene.Service<engine::PhysicsWorld>().ColliderCount());
    }
}
BENCHMARK(BM_PhysicsWorldMadeWithItsFirstCollider)->Unit(benchmark::kMicrosecond);

}  // namespace
