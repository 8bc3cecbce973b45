#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenRunner.h"

namespace {

// A frame of a busy arena: every object on an endless forth-and-back move, a sequence of moves
// on a tenth of them. The goal is well under a millisecond per frame for 1000 tweens.
void BM_FrameWith1000LoopingTweens(benchmark::State& state) {
    engine::Scene scene;
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject& object = scene.CreateObject("Object" + std::to_string(i));
        engine::TweenLocalMove(object.transform(), {1, 0, 0}, 1.0f)
            .SetLoops(-1, engine::LoopType::Yoyo);
        if (i % 10 == 0) {
            engine::Sequence sequence = engine::TweenRunner::Of(scene).NewSequence();
            sequence.Append(engine::TweenScale(object.transform(), 2.0f, 0.5f))
                .Append(engine::TweenScale(object.transform(), 1.0f, 0.5f))
                .AppendInterval(0.25f)
                .SetLoops(-1, engine::LoopType::Restart);
        }
    }
    for (auto _ : state) {
        scene.RunFrame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FrameWith1000LoopingTweens);

// Making and finishing short tweens, as flying coins and damage numbers do.
void BM_CreateAndCompleteTweens(benchmark::State& state) {
    engine::Scene scene;
    engine::GameObject& object = scene.CreateObject("Coin");
    auto& runner = engine::TweenRunner::Of(scene);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            engine::TweenMove(object.transform(), {0, 1, 0}, 0.01f);
        }
        scene.RunFrame(1.0f / 60.0f);
        benchmark::DoNotOptimize(runner.ActiveCount());
    }
}
BENCHMARK(BM_CreateAndCompleteTweens);

}  // namespace
