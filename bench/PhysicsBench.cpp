#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::Vec3;

/// Counts the reports of a trigger, as the game's pickups and vision spheres listen to them.
class ContactCounter : public engine::Component {
  public:
    void OnTriggerEnter(engine::Collider&) override { ++contacts_; }
    void OnTriggerStay(engine::Collider&) override { ++contacts_; }

  private:
    long contacts_ = 0;
};

/// Unit boxes on a grid in the xz plane, two units apart, on the "Monster" layer.
void AddBoxGrid(engine::Scene& scene, int count) {
    const int layer = engine::Layers::NameToLayer("Monster");
    for (int i = 0; i < count; ++i) {
        engine::GameObject& box = scene.CreateObject("Box" + std::to_string(i));
        box.transform().SetPosition(
            {static_cast<float>(i % 25) * 2.0f, 0, static_cast<float>(i / 25) * 2.0f});
        box.SetLayer(layer);
        box.AddComponent<engine::BoxCollider>();
    }
}

void BM_RaycastAgainst500Colliders(benchmark::State& state) {
    engine::Scene scene;
    AddBoxGrid(scene, 500);
    engine::PhysicsWorld& physics = scene.Service<engine::PhysicsWorld>();
    const std::uint32_t mask = engine::Layers::GetMask({"Monster"});
    int i = 0;
    for (auto _ : state) {
        // A camera-like ray from above the grid, aimed at a different box each call.
        const Vec3 target(static_cast<float>(i % 25) * 2.0f, 0, static_cast<float>(i % 20) * 2.0f);
        const Vec3 origin(24, 30, -20);
        benchmark::DoNotOptimize(
            physics.Raycast(origin, target - origin, engine::PhysicsWorld::kUnlimited, mask));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastAgainst500Colliders);

void BM_PhysicsStepWith200CollidersAnd30Triggers(benchmark::State& state) {
    engine::Scene scene;
    AddBoxGrid(scene, 200);
    for (int i = 0; i < 30; ++i) {
        // Vision-sized spheres, each over a few boxes.
        engine::GameObject& sphere = scene.CreateObject("Trigger" + std::to_string(i));
        sphere.transform().SetPosition(
            {static_cast<float>(i % 10) * 5.0f, 0, static_cast<float>(i / 10) * 5.0f});
        sphere.AddComponent<engine::SphereCollider>(2.5f).SetIsTrigger(true);
        sphere.AddComponent<ContactCounter>();
    }
    engine::PhysicsWorld& physics = scene.Service<engine::PhysicsWorld>();
    for (auto _ : state) {
        physics.Step(engine::FrameClock::kFixedDeltaTime);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsStepWith200CollidersAnd30Triggers);

}  // namespace
