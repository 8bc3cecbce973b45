/*
 * Runs whole frames and compares the exact order in which their steps happen. Component hooks,
 * routines, system frame hooks and a deferred destroy all append a label to one vector, which
 * becomes a trace of the frame. One test lays out a complete frame with two physics steps; the
 * other changes the hooks of a step while that step is running.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/SceneFixture.h"

namespace {

using engine::FrameStep;
using testing_support::SceneFixture;

// Notes every component hook and the routines it starts, each under the frame step it belongs to.
class StepRecorder : public engine::Component {
  public:
    explicit StepRecorder(std::vector<std::string>& calls) : calls_(calls) {}

    // Each routine waits once and then finishes, so its label appears a single time, even for the
    // physics-step wait in a frame with two physics steps.
    void Start() override {
        calls_.push_back("first-frame hooks");
        StartRoutine(Wait(engine::WaitPhysicsStep(), "physics-step routines"));
        StartRoutine(Wait(engine::WaitNextFrame(), "frame routines"));
        StartRoutine(Wait(engine::WaitEndOfFrame(), "end-of-frame routines"));
    }
    void FixedUpdate() override { calls_.push_back("physics-step hooks"); }
    void Update() override {
        calls_.push_back("per-frame hooks");
        if (victim) {
            // The destroy is asked for here, but the victim's hook reports only after the
            // end-of-frame routines.
            scene().Destroy(*victim);
        }
    }
    void LateUpdate() override { calls_.push_back("late-frame hooks"); }

    engine::Component* victim = nullptr;

  private:
    // Wait and label are taken by value so that the coroutine owns them after Start has returned.
    engine::Routine Wait(engine::RoutineAwaiter wait, std::string label) {
        co_await std::move(wait);
        calls_.push_back(std::move(label));
    }
    std::vector<std::string>& calls_;
};

class DestroyRecorder : public engine::Component {
  public:
    explicit DestroyRecorder(std::vector<std::string>& calls) : calls_(calls) {}
    void OnDestroy() override { calls_.push_back("deferred destroys"); }

  private:
    std::vector<std::string>& calls_;
};

TEST(FrameOrderTest, AFrameRunsEveryStepInTheWrittenOrder) {
    engine::Scene scene;
    std::vector<std::string> calls;
    const std::vector<std::pair<FrameStep, std::string>> systems = {
        {FrameStep::PersistSettings, "settings store"},
        {FrameStep::PersistSaves, "save files"},
        {FrameStep::Render, "rendering"},
        {FrameStep::AudioListener, "audio listener"},
        {FrameStep::Tweens, "tweens"},
        {FrameStep::Navigation, "navigation"},
        {FrameStep::UserInterface, "user interface"},
        {FrameStep::Input, "input"},
        {FrameStep::TriggerReports, "trigger reports"},
        {FrameStep::PhysicsWorld, "physics world"},
    };
    // Registered backwards on purpose: the frame order, not the registration order, decides.
    for (const auto& [phase, label] : systems) {
        scene.AddFrameHook(phase, [&calls, label = label] { calls.push_back(label); });
    }
    engine::GameObject& object = scene.CreateObject("recorder");
    StepRecorder& recorder = object.AddComponent<StepRecorder>(calls);
    recorder.victim = &object.AddComponent<DestroyRecorder>(calls);

    scene.RunFrame(2 * engine::FrameClock::kFixedDeltaTime);  // two physics steps

    const std::vector<std::string> expected = {
        "first-frame hooks",
        "physics-step hooks",
        "physics world",
        "trigger reports",
        "physics-step routines",
        "physics-step hooks",
        "physics world",
        "trigger reports",
        "input",
        "user interface",
        "per-frame hooks",
        "frame routines",
        "navigation",
        "tweens",
        "late-frame hooks",
        "audio listener",
        "rendering",
        "end-of-frame routines",
        "deferred destroys",
        "save files",
        "settings store",
    };
    EXPECT_EQ(calls, expected);
}

TEST(FrameOrderTest, SystemHooksAddedOrRemovedWhileTheirPhaseRunsTakeEffectNextFrame) {
    engine::Scene scene;
    std::vector<std::string> calls;
    // Zero stands for "not added yet": the first run of the hook below adds another one, and the
    // next run removes it by its id.
    int second = 0;
    const int first = scene.AddFrameHook(FrameStep::Tweens, [&] {
        calls.push_back("first");
        if (second == 0) {
            second = scene.AddFrameHook(FrameStep::Tweens, [&] { calls.push_back("second"); });
        } else {
            scene.RemoveFrameHook(second);
        }
    });
    scene.AddFrameHook(FrameStep::Tweens, [&] { calls.push_back("third"); });

    scene.RunFrame(0.0f);
    scene.RunFrame(0.0f);
    scene.RemoveFrameHook(first);
    scene.RunFrame(0.0f);

    // In frame one "second" is added too late to run. In frame two "first" removes it before its
    // turn, and it is not called in that frame either, so it never appears. By frame three "first"
    // is gone too, which leaves "third" alone.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "first", "third", "third"}));
}

}  // namespace
