#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace {

// Three small behaviours of the kind the game runs every frame.
class Spinner : public engine::Component {
  public:
    void Update() override { transform().Rotate({0, 90.0f * Time().DeltaTime(), 0}); }
};

class Mover : public engine::Component {
  public:
    void FixedUpdate() override { transform().Translate({0, 0, 0.01f}); }
};

/// Reads its world placement every frame, as followers, indicators and effects do.
class Follower : public engine::Component {
  public:
    void LateUpdate() override { sum_ += transform().Position().x + transform().Forward().z; }

  private:
    float sum_ = 0;
};

constexpr int kChainDepth = 4;  ///< Level, army, unit and model, as a fight builds them.

// 1000 objects, each the deepest of a chain of four (the three above it hold nothing), with
// three behaviours that move, turn and read world placements.
void BM_FrameWith1000ObjectsOfThreeComponentsInChainsOfFour(benchmark::State& state) {
    engine::Scene scene;
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject* parent = nullptr;
        for (int level = 1; level < kChainDepth; ++level) {
            engine::GameObject& link = scene.CreateObject("Link" + std::to_string(level), parent);
            link.transform().SetLocalPosition({0.5f, 0, 0.5f});
            link.transform().SetLocalEulerAngles({0, 15.0f * static_cast<float>(level), 0});
            parent = &link;
        }
        engine::GameObject& object = scene.CreateObject("Object" + std::to_string(i), parent);
        object.AddComponent<Spinner>();
        object.AddComponent<Mover>();
        object.AddComponent<Follower>();
    }
    for (auto _ : state) {
        scene.RunFrame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameWith1000ObjectsOfThreeComponentsInChainsOfFour)->Unit(benchmark::kMicrosecond);

}  // namespace
