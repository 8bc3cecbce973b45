/*
 * Builds timelines of moves, pauses and callbacks and steps a scene's clock to see where they put
 * an object. The moves are linear along x, so an expected position follows directly from the
 * elapsed time. Adding a tween hands its timing over to the sequence, which then drives it
 * forwards, backwards or again from the start. Building has to be finished before the sequence
 * first runs, since later additions are refused. The rest covers killing, completing and the loss
 * of targets.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenRunner.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::TweenRunner;
using engine::Vec3;

/// A mover that sequences carry through points along x.
class SequenceTest : public testing_support::SceneFixture {
  protected:
    TweenRunner& runner() { return TweenRunner::Of(scene()); }
    engine::Transform& mover() { return mover_.transform(); }
    float X() { return mover().LocalPosition().x; }
    // Returns a live tween that would run by itself on the scene's runner; appending it to a
    // sequence before the next step prevents that. The start is not given here, as it is read from
    // the object later.
    Tween MoveX(float x, float duration) {
        return engine::TweenLocalMove(mover(), Vec3(x, 0, 0), duration).SetEase(Ease::Linear);
    }

    // Created while the fixture is being constructed, so the base class must already have a scene
    // by then.
    engine::GameObject& mover_ = scene().CreateObject("Mover");
};

TEST_F(SequenceTest, ForthAndBackPassesWithAPauseFireThePassCallbackOncePerPass) {
    int passes = 0;
    int completions = 0;
    Sequence sequence = runner().NewSequence();
    sequence.Pause();
    sequence.Append(MoveX(1, 1))
        .Append(MoveX(2, 1))
        .SetLoops(3, LoopType::Yoyo)
        .AppendInterval(0.5f)
        .OnStepComplete([&] { ++passes; })
        .OnComplete([&] { ++completions; });
    // One pass without loops: 1 + 1 + 0.5 seconds. The interval belongs to each pass although it
    // is appended after SetLoops.
    EXPECT_FLOAT_EQ(sequence.Duration(false), 2.5f);
    sequence.Play();

    StepSeconds(2.5f);
    EXPECT_FLOAT_EQ(X(), 2.0f) << "the forward pass ends at the last point";
    EXPECT_EQ(passes, 1);
    // 2.75 s in total is 0.25 s into the backward pass, at timeline position 2.25, still inside
    // the interval.
    StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(X(), 2.0f) << "the backward pass plays the pause first";
    StepSeconds(0.75f);
    // At 3.5 s the backward pass has reached timeline position 1.5, halfway through the move from
    // 1 to 2.
    EXPECT_NEAR(X(), 1.5f, 0.05f);
    StepSeconds(1.5f);
    // 5 s in total, the end of the second pass.
    EXPECT_NEAR(X(), 0.0f, 1e-5f) << "the backward pass ends where the first move began";
    EXPECT_EQ(passes, 2);
    StepSeconds(2.5f);
    EXPECT_FLOAT_EQ(X(), 2.0f);
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(sequence);
    StepSeconds(3);
    EXPECT_EQ(passes, 3);
}

TEST_F(SequenceTest, RestartPassesPutEveryMoveBackToItsStart) {
    std::vector<float> atPassStart;
    Sequence sequence = runner().NewSequence();
    sequence.Append(MoveX(1, 1)).Append(MoveX(3, 1)).SetLoops(2, LoopType::Restart);
    sequence.OnStepComplete([&] { atPassStart.push_back(X()); });
    StepSeconds(2.25f);
    // 0.25 s into the second pass the first move must run from 0 again. Left at 3, the object
    // would be moving from 3 towards 1.
    EXPECT_NEAR(X(), 0.25f, 0.05f) << "the second pass starts again from the first start";
    StepSeconds(2);
    EXPECT_FLOAT_EQ(X(), 3.0f);
    // The callback runs at the end of a pass, before the next one rewinds the object, so both
    // samples are the last point, 3.
    EXPECT_EQ(atPassStart, (std::vector<float>{3.0f, 3.0f}));
}

TEST_F(SequenceTest, MovesReadTheirStartWhenTheTimelineReachesThem) {
    mover().SetLocalPosition({5, 0, 0});
    Sequence sequence = runner().NewSequence();
    sequence.Append(MoveX(1, 1)).Append(MoveX(3, 1));
    StepSeconds(1.5f);
    // The first move goes from 5 to 1 and the second from 1 to 3, so its middle is 2. A start read
    // at creation would give 4, halfway from 5 to 3.
    EXPECT_NEAR(X(), 2.0f, 0.05f) << "the second move starts where the first one ended";
}

TEST_F(SequenceTest, StartDelayWaitsOnceAndTheWholeSequenceEaseShapesTime) {
    Sequence sequence = runner().NewSequence();
    sequence.Append(MoveX(10, 1)).SetDelay(1).SetLoops(2, LoopType::Restart).SetEase(Ease::InQuad);
    StepSeconds(0.9f);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    // 1.5 s less the delay of 1 s is half of the pass, and in-quad makes that 0.25 of the way to
    // 10.
    StepSeconds(0.6f);
    EXPECT_NEAR(X(), 2.5f, 0.3f) << "in-quad over the sequence: a quarter of the way at half time";
    StepSeconds(1.0f);
    // At 2.5 s the second pass is at its half. A repeated delay would still be waiting here.
    EXPECT_NEAR(X(), 2.5f, 0.3f) << "no delay before the second pass";
}

TEST_F(SequenceTest, CallbacksOnTheTimelineRunOncePerPassInBothDirections) {
    std::vector<std::string> calls;
    Sequence sequence = runner().NewSequence();
    // The callbacks sit at 0, 0.5 and 1 s: an appended one takes the timeline's end at that
    // moment, an inserted one its given time.
    sequence.AppendCallback([&] { calls.push_back("start"); })
        .Append(MoveX(1, 1))
        .InsertCallback(0.5f, [&] { calls.push_back("middle"); })
        .AppendCallback([&] { calls.push_back("end"); })
        .SetLoops(2, LoopType::Yoyo);
    StepSeconds(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
    StepSeconds(2);
    // "end" appears twice in a row because the forward pass arrives at it and the backward pass
    // sets out from it.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"start", "middle", "end", "end", "middle", "start"}));
}

TEST_F(SequenceTest, JoinPlaysAlongsideAndInsertPlaysAtItsTime) {
    float other = 0;
    Sequence sequence = runner().NewSequence();
    sequence.Append(MoveX(1, 1))
        .Join(runner()
                  .To([&] { return other; }, [&](float v) { other = v; }, 4.0f, 1.0f)
                  .SetEase(Ease::Linear))
        .Insert(2, MoveX(-1, 1));
    // The joined tween shares the first second with the move, and the inserted one ends at 2 + 1 =
    // 3 s, leaving a gap from 1 to 2 s.
    EXPECT_FLOAT_EQ(sequence.Duration(), 3.0f);
    StepSeconds(0.5f);
    EXPECT_NEAR(other, 2.0f, 0.05f);
    EXPECT_NEAR(X(), 0.5f, 0.05f);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(X(), 1.0f) << "nothing plays in the gap before the inserted move";
    StepSeconds(1.6f);
    EXPECT_FLOAT_EQ(X(), -1.0f);
}

TEST_F(SequenceTest, KillByItsGuidStopsItWhereItIsAndEmptiesTheHandlesInside) {
    const std::string uid = engine::NewGuid();
    Tween first = MoveX(1, 1);
    Sequence sequence = runner().NewSequence();
    sequence.Append(first).Append(MoveX(2, 1)).SetLoops(-1, LoopType::Yoyo).SetId(uid);
    StepSeconds(0.5f);
    EXPECT_TRUE(runner().IsTweening(uid));
    // The count is 1, not 3: the two moves inside go with their sequence and are not counted.
    EXPECT_EQ(runner().Kill(uid), 1);
    const float stopped = X();
    StepSeconds(1);
    EXPECT_FLOAT_EQ(X(), stopped);
    EXPECT_FALSE(sequence);
    EXPECT_FALSE(first);
    EXPECT_EQ(runner().ActiveCount(), 0);
}

TEST_F(SequenceTest, TweensInsideDoNotRunOnTheirOwnAndAStartedTweenIsRefused) {
    Tween started = MoveX(5, 1);
    // One frame is enough to start the tween, after which no sequence accepts it.
    StepFrames(1);
    Sequence sequence = runner().NewSequence();
    sequence.Pause();
    Tween inside = MoveX(1, 1);
    sequence.Append(inside).Append(started);
    EXPECT_TRUE(engine::Log::Contains("cannot be changed") ||
                engine::Log::Contains("can join one"));
    // Only the accepted tween counts towards the length.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
    const float before = X();
    // The refused tween still runs by itself towards 5 and would disturb the position checked
    // below.
    started.Kill();
    StepSeconds(1);
    EXPECT_FLOAT_EQ(X(), before) << "the tween inside waits for its paused sequence";
    inside.Pause();  // ignored: the sequence drives it
    sequence.Play();
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(X(), 1.0f);
}

TEST_F(SequenceTest, ASequenceThatStartedOrSitsInsideAnotherCannotBeChanged) {
    Sequence outer = runner().NewSequence();
    Sequence inner = runner().NewSequence();
    inner.Append(MoveX(1, 1));
    outer.Append(inner);
    Tween refused = MoveX(2, 1);
    inner.Append(refused);  // refused: a cycle or a change behind the outer one's back
    refused.Kill();         // a refused tween stays a tween of its own
    outer.Append(outer);    // refused: itself
    // Just the inner sequence's one second counts; neither the refused tween nor the sequence
    // itself was added.
    EXPECT_FLOAT_EQ(outer.Duration(), 1.0f);
    // Starts the outer sequence, so the interval appended next is refused and the length stays at
    // 1.
    StepFrames(1);
    outer.AppendInterval(5);
    EXPECT_FLOAT_EQ(outer.Duration(), 1.0f);
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(X(), 1.0f);
}

TEST_F(SequenceTest, IncrementalPassesOffsetTheTweensInsideByTheirChange) {
    Sequence sequence = runner().NewSequence();
    sequence.Append(MoveX(2, 1)).SetLoops(3, LoopType::Incremental);
    StepSeconds(1.5f);
    // Each pass starts where the last one ended: 0 to 2, 2 to 4, 4 to 6. Half of the second pass
    // is 3.
    EXPECT_NEAR(X(), 3.0f, 0.05f);
    StepSeconds(1.6f);
    EXPECT_FLOAT_EQ(X(), 6.0f);
}

TEST_F(SequenceTest, CompleteReachesTheFinalStateAndRunsTheCallbacksLeftInThePass) {
    std::vector<std::string> calls;
    Sequence sequence = runner().NewSequence();
    sequence.Append(MoveX(1, 1))
        .AppendCallback([&] { calls.push_back("end of pass"); })
        .Append(MoveX(3, 1))
        .SetLoops(3, LoopType::Restart)
        .OnComplete([&] { calls.push_back("complete"); });
    StepSeconds(0.5f);
    sequence.Complete();
    EXPECT_FLOAT_EQ(X(), 3.0f);
    // The callback at 1 s was still ahead in the current pass, so it runs once. The two passes
    // that are skipped do not run it again.
    EXPECT_EQ(calls, (std::vector<std::string>{"end of pass", "complete"}));
    EXPECT_FALSE(sequence);
}

TEST_F(SequenceTest, SequenceOnADestroyedMoverDiesWithoutTouchingIt) {
    Sequence sequence = runner().NewSequence();
    // The target ties the whole sequence to the object. After the destroy below, mover_ refers to
    // a dead object, so X() must not be called.
    sequence.Append(MoveX(1, 1)).Append(MoveX(2, 1)).SetTarget(mover_);
    StepSeconds(0.5f);
    scene().DestroyImmediate(mover_);
    StepSeconds(2);
    EXPECT_FALSE(sequence);
    EXPECT_EQ(runner().ActiveCount(), 0);
}

TEST_F(SequenceTest, TweenInsideWhoseTargetDiesIsSkippedAndTheRestPlays) {
    engine::GameObject& doomed = scene().CreateObject("Doomed");
    int callbacks = 0;
    Sequence sequence = runner().NewSequence();
    sequence.Append(engine::TweenLocalMove(doomed.transform(), Vec3(9, 0, 0), 1))
        .Append(MoveX(2, 1))
        .AppendCallback([&] { ++callbacks; });
    // Destroys the object in the middle of its own move. The sequence has no target of its own, so
    // it carries on with the second move and the callback.
    StepSeconds(0.5f);
    scene().DestroyImmediate(doomed);
    StepSeconds(2);
    EXPECT_FLOAT_EQ(X(), 2.0f);
    EXPECT_EQ(callbacks, 1);
}

}  // namespace
