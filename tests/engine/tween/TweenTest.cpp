/*
 * Drives a plain float through single tweens and follows its value, its passes and its completions
 * as the scene's clock is stepped. A tween reads its start through a getter when it begins, writes
 * through a setter on each update, and is controlled through a handle that turns empty once the
 * tween is gone. The tests cover loops, delays, pausing, killing, identifiers and the two kinds of
 * time. They also cover targets, callbacks or whole scenes that disappear while tweens are
 * running.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/tween/TweenRunner.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::TweenRunner;

/// A float driven by tweens, and counters of the callbacks.
class TweenTest : public testing_support::SceneFixture {
  protected:
    TweenRunner& runner() { return TweenRunner::Of(scene()); }

    // The lambdas capture the fixture, so all tweens made here write the same value and add to the
    // same counters. A test that runs two at once has to allow for that.
    Tween TweenValue(float end, float duration) {
        return runner()
            .To([this] { return value; }, [this](float next) { value = next; }, end, duration)
            .OnStepComplete([this] { ++passes; })
            .OnComplete([this] { ++completions; });
    }

    float value = 0;
    int passes = 0;
    int completions = 0;
};

TEST_F(TweenTest, ReachesTheEndAfterItsDurationWithTheDefaultOutQuadEase) {
    Tween tween = TweenValue(10, 1);
    EXPECT_EQ(tween.EaseType(), Ease::OutQuad);
    StepSeconds(0.5f);
    EXPECT_NEAR(value, 7.5f, 0.05f);  // out-quad is three quarters through at half time
    EXPECT_TRUE(tween.IsPlaying());
    StepSeconds(0.5f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween) << "auto-kill empties the handle once complete";
    StepSeconds(1);
    // One more second shows that a finished tween does not complete again.
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStartsAfterItsDelay) {
    Tween tween = TweenValue(10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    value = 4;  // set after creation, before the tween starts: it starts from here
    StepSeconds(0.25f);
    EXPECT_EQ(value, 4.0f);
    value = 6;
    StepSeconds(0.25f + 0.5f);
    // 1 s in total is 0.5 s after the delay, halfway from 6 to 10. A start of 4 would give 7, so
    // the value must be read at the end of the delay, not on the first frame.
    EXPECT_NEAR(value, 8.0f, 0.2f);
    StepSeconds(0.5f);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, ForthAndBackLoopOfThreePassesEndsForwardWithOneCallbackPerPass) {
    TweenValue(1, 1).SetEase(Ease::Linear).SetLoops(3, LoopType::Yoyo);
    std::vector<float> midPass;
    for (int pass = 0; pass < 3; ++pass) {
        // Samples a quarter into each pass, where the forward and backward directions give
        // different values; at half time both would read 0.5.
        StepSeconds(0.25f);
        midPass.push_back(value);
        StepSeconds(0.75f);
        EXPECT_EQ(passes, pass + 1);
    }
    EXPECT_NEAR(midPass[0], 0.25f, 0.02f);
    EXPECT_NEAR(midPass[1], 0.75f, 0.02f) << "the second pass runs backwards";
    EXPECT_NEAR(midPass[2], 0.25f, 0.02f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, LoopKindsTable) {
    struct Case {
        LoopType type;
        float afterTwoAndAHalfPasses;
        float atEnd;
    };
    // 0 -> 2 linear over 1 s, 3 passes; sampled at 2.5 s and after the end.
    const Case cases[] = {
        {LoopType::Restart, 1.0f, 2.0f},
        {LoopType::Yoyo, 1.0f, 2.0f},
        {LoopType::Incremental, 5.0f, 6.0f},  // every pass adds the change of 2 again
    };
    for (const Case& each : cases) {
        // The previous case's tween has ended after 3 s of the 3.5 s stepped, so nothing else
        // writes the value when it is reset here.
        value = 0;
        TweenValue(2, 1).SetEase(Ease::Linear).SetLoops(3, each.type);
        StepSeconds(2.5f);
        EXPECT_NEAR(value, each.afterTwoAndAHalfPasses, 0.05f) << static_cast<int>(each.type);
        StepSeconds(1);
        EXPECT_EQ(value, each.atEnd) << static_cast<int>(each.type);
    }
}

TEST_F(TweenTest, EndlessIncrementalLoopKeepsAddingItsAmount) {
    Tween tween = TweenValue(3, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    StepSeconds(5);
    // 5 s hold ten passes of 0.5 s, each adding 3.
    EXPECT_NEAR(value, 30.0f, 0.2f);
    EXPECT_EQ(passes, 10);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(tween.IsPlaying());
    // The length includes the loops, so an endless tween reports infinity.
    EXPECT_TRUE(std::isinf(tween.Duration()));
}

TEST_F(TweenTest, KillWithoutCompletingStopsWhereItIsAndCallsNothing) {
    Tween tween = TweenValue(10, 1).SetEase(Ease::Linear);
    StepSeconds(0.5f);
    const float reached = value;
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    StepSeconds(1);
    EXPECT_EQ(value, reached);
    EXPECT_EQ(completions, 0);
    tween.Kill(true);  // a dead handle does nothing
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, KillWithCompletingJumpsToTheEndAndCallsOnComplete) {
    // The odd number of passes matters: with two, a forth-and-back tween would finish at its start
    // value.
    Tween tween = TweenValue(10, 1).SetLoops(3, LoopType::Yoyo);
    StepSeconds(0.5f);
    tween.Kill(true);
    EXPECT_EQ(value, 10.0f) << "three forth-and-back passes end at the end value";
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(passes, 1) << "only the pass that was playing completes";
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, KillWithCompletingBeforeTheStartStillReachesTheEnd) {
    Tween tween = TweenValue(10, 1).SetDelay(5);
    // The tween is still in its delay and has not read its start, yet completing must reach the
    // end value and report it.
    tween.Kill(true);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    Tween tween = TweenValue(10, 1).SetEase(Ease::Linear);
    StepSeconds(0.5f);
    tween.Pause();
    const float held = value;
    // Time spent paused is not made up later: the half second after Play covers just the remaining
    // half.
    StepSeconds(1);
    EXPECT_EQ(value, held);
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    StepSeconds(0.5f);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, TweenWithoutAutoKillOutlivesItsEndAndReplaysWithRestart) {
    // Without auto-kill the handle stays usable after the end, which Restart and Rewind below
    // depend on.
    Tween tween = TweenValue(10, 1).SetAutoKill(false);
    StepSeconds(1.1f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_EQ(completions, 1);
    tween.Play();  // a completed tween stays completed
    StepFrames(1);
    EXPECT_EQ(value, 10.0f);
    tween.Restart();
    EXPECT_EQ(value, 0.0f) << "restart goes back to the start value at once";
    StepSeconds(1.1f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 2);
    // Like Restart it puts the start value back at once, but it leaves the tween stopped.
    tween.Rewind();
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(tween.IsPlaying());
}

TEST_F(TweenTest, CreatedPausedWaitsForPlay) {
    Tween tween = TweenValue(10, 1);
    tween.Pause();
    // Paused before its first frame, the tween has not begun and must not overwrite this value
    // during the two seconds of waiting.
    value = 5;
    StepSeconds(2);
    EXPECT_EQ(value, 5.0f);
    tween.Play();
    StepSeconds(1);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, TweensRunOnGameTimeUnlessToldToRunInRealTime) {
    float realValue = 0;
    TweenValue(1, 1).SetEase(Ease::Linear);
    runner()
        .To([&] { return realValue; }, [&](float next) { realValue = next; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetTime(engine::TweenTime::Real);
    // One stepped second is half a second of game time, so the first tween is halfway while the
    // real-time one has finished.
    scene().Clock().SetTimeScale(0.5f);
    StepSeconds(1);
    EXPECT_NEAR(value, 0.5f, 0.02f);
    EXPECT_EQ(realValue, 1.0f);
}

TEST_F(TweenTest, RealTimeDelayedCallFiresUnderTimeScaleZeroAndGameTimeOneDoesNot) {
    int realCalls = 0;
    int gameCalls = 0;
    Tween real = runner().DelayedCall(
        1, [&] { ++realCalls; }, engine::TweenTime::Real);
    Tween game = runner().DelayedCall(1, [&] { ++gameCalls; });
    // Stops game time altogether, while real time goes on with each step.
    scene().Clock().SetTimeScale(0);
    StepSeconds(0.9f);
    EXPECT_EQ(realCalls, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(realCalls, 1);
    EXPECT_FALSE(real);
    StepSeconds(10);
    EXPECT_EQ(gameCalls, 0);
    EXPECT_TRUE(game.IsPlaying());
    scene().Clock().SetTimeScale(1);
    // The game-time call has not moved during the frozen seconds and still needs its full second.
    StepSeconds(1.05f);
    EXPECT_EQ(gameCalls, 1);
    EXPECT_EQ(realCalls, 1);
}

TEST_F(TweenTest, DelayedCallKilledNeverCallsAndKilledWithCompletingCallsAtOnce) {
    int calls = 0;
    Tween dropped = runner().DelayedCall(1, [&] { ++calls; });
    Tween hurried = runner().DelayedCall(1, [&] { calls += 10; });
    hurried.OnComplete([&] { calls += 100; });  // a completion callback does not replace it
    dropped.Kill();
    hurried.Kill(true);
    // The amounts 1, 10 and 100 show which callbacks ran: 110 means the hurried call and its
    // completion ran once each and the dropped call did not.
    EXPECT_EQ(calls, 110);
    StepSeconds(2);
    EXPECT_EQ(calls, 110);
}

TEST_F(TweenTest, TweenOnADestroyedObjectIsKilledAndNeverTouchesIt) {
    engine::GameObject& box = scene().CreateObject("Box");
    int writes = 0;
    Tween tween = runner()
                      .To([&] { return box.transform().LocalPosition().x; },
                          [&](float x) {
                              ++writes;
                              box.transform().SetLocalPosition({x, 0, 0});
                          },
                          5.0f, 1.0f)
                      .SetTarget(box)
                      .OnComplete([this] { ++completions; });
    StepSeconds(0.5f);
    ASSERT_GT(writes, 0);
    scene().Destroy(box);
    StepFrames(1);  // the destroy happens at the end of this frame
    // Taken after the frame of the destroy, because the object was still alive and may have been
    // written during that frame.
    const int writesBeforeDeath = writes;
    StepSeconds(1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(writes, writesBeforeDeath);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(runner().ActiveCount(), 0);
    tween.Kill(true);  // completing a tween whose target died must not write to it
    EXPECT_EQ(writes, writesBeforeDeath);
}

TEST_F(TweenTest, ObjectDestroyedByAPassCallbackIsNotWrittenInTheSameFrame) {
    engine::GameObject* box = &scene().CreateObject("Box");
    int writesAfterDeath = 0;
    bool dead = false;
    runner()
        .To([] { return 0.0f; },
            [&](float) {
                // The object itself is not touched here; any write after its death is just
                // counted.
                if (dead) {
                    ++writesAfterDeath;
                }
            },
            1.0f, 0.01f)
        .SetTarget(*box)
        .SetLoops(-1)
        .OnStepComplete([&] {
            // The loop is endless, so without this check a second pass callback would destroy the
            // object again through a dangling pointer.
            if (!dead) {
                dead = true;
                scene().DestroyImmediate(*box);
            }
        });
    StepFrames(3);  // one frame holds more than one pass of 0.01 s
    EXPECT_TRUE(dead);
    EXPECT_EQ(writesAfterDeath, 0);
}

TEST_F(TweenTest, TweenBoundToAComponentDiesWithIt) {
    engine::GameObject& holder = scene().CreateObject("Holder");
    struct Marker : engine::Component {};
    Marker& marker = holder.AddComponent<Marker>();
    // The component is the target, so its removal must end the tween even though the object that
    // held it lives on.
    Tween tween = TweenValue(1, 1).SetTarget(marker);
    scene().DestroyImmediate(marker);
    StepFrames(1);
    EXPECT_FALSE(tween);
    EXPECT_EQ(value, 0.0f);
}

TEST_F(TweenTest, KillByIdentifierReachesEveryTweenCarryingIt) {
    float other = 0;
    TweenValue(1, 1).SetId("mover");
    TweenValue(1, 1).SetId("mover");
    Tween spared =
        runner().To([&] { return other; }, [&](float next) { other = next; }, 1.0f, 1.0f).SetId(7);
    EXPECT_TRUE(runner().IsTweening("mover"));
    EXPECT_EQ(runner().Kill("mover"), 2);
    EXPECT_FALSE(runner().IsTweening("mover"));
    EXPECT_EQ(runner().Kill(engine::TweenId()), 0) << "an empty identifier matches nothing";
    EXPECT_EQ(runner().Pause(7), 1);
    // A paused tween does not count as tweening, yet it can still be found by its identifier to
    // play or complete.
    EXPECT_FALSE(runner().IsTweening(7));
    EXPECT_EQ(runner().Play(7), 1);
    EXPECT_EQ(runner().Complete(7), 1);
    EXPECT_EQ(other, 1.0f);
    EXPECT_FALSE(spared);
    StepSeconds(1);
    // The two killed tweens were never stepped, so a second later the value is still at its start.
    EXPECT_EQ(value, 0.0f);
}

TEST_F(TweenTest, CallbacksMayKillRestartAndCreateTweens) {
    // Declared ahead of the callbacks, which capture the handles by reference and use them after
    // they have been assigned.
    Tween first;
    Tween second;
    int secondCompletions = 0;
    first = TweenValue(1, 0.1f).OnComplete([&] {
        second.Kill();
        // A tween made during the update starts in the next frame.
        runner().DelayedCall(0, [&] { ++secondCompletions; });
    });
    second = TweenValue(1, 0.1f);
    // Both tweens are due in the same update. The first one's callback kills the second while the
    // runner is still working through its tweens.
    StepSeconds(0.1f);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    StepFrames(1);
    EXPECT_EQ(secondCompletions, 1);

    int restarts = 0;
    Tween again = TweenValue(2, 0.1f).SetAutoKill(false);
    again.OnComplete([&] {
        // Completions 1 and 2 restart the tween and the third lets it rest, so three runs of 0.1 s
        // fit well within the second. Auto-kill is off so that the handle is still valid here.
        if (++restarts < 3) {
            again.Restart();
        }
    });
    StepSeconds(1);
    EXPECT_EQ(restarts, 3);
    EXPECT_TRUE(again.IsComplete());
}

TEST_F(TweenTest, CompleteOnAnEndlessTweenEndsItsCurrentPass) {
    Tween tween = TweenValue(4, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
    StepSeconds(1.5f);
    tween.Complete();
    EXPECT_EQ(value, 4.0f);
    // One pass ended by itself at 1 s, and Complete ended the one in progress. An endless tween
    // has no last pass to jump to.
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween);
}

TEST_F(TweenTest, RelativeTweenAddsItsEndValueToTheStart) {
    value = 3;
    // The end value is taken as a change, so 2 from a start of 3 ends at 5.
    TweenValue(2, 1).SetRelative();
    StepSeconds(1.1f);
    EXPECT_EQ(value, 5.0f);
}

TEST_F(TweenTest, RunnerDefaultEaseAppliesToNewTweens) {
    runner().SetDefaultEase(Ease::Linear);
    TweenValue(10, 1);
    StepSeconds(0.5f);
    // Linear gives 5 at half time, where the usual out-quad would give 7.5.
    EXPECT_NEAR(value, 5.0f, 0.2f);
}

TEST_F(TweenTest, HandlesStayEmptyAfterTheSceneIsGone) {
    Tween tween = TweenValue(1, 1);
    // This is the fixture's Restart, not the tween's. The handle outlives the runner that made it
    // and has to notice that instead of reaching into it.
    Restart();  // a new scene: the old runner and its tweens are gone
    EXPECT_FALSE(tween);
    tween.Kill(true);
    EXPECT_EQ(completions, 0);
}

}  // namespace
