#include <benchmark/benchmark.h>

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

class Counter : public engine::Component {
public:
    void LateUpdate() override { ++frames_; }

private:
    int frames_ = 0;
};

void BM_FrameWith1000ObjectsOfThreeComponents(benchmark::State& state) {
    engine::Scene scene;
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject& object = scene.CreateObject("Object" + std::to_string(i));
        object.AddComponent<Spinner>();
        object.AddComponent<Mover>();
        object.AddComponent<Counter>();
    }
    for (auto _ : state) {
        scene.RunFrame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameWith1000ObjectsOfThreeComponents);

}  // namespace
