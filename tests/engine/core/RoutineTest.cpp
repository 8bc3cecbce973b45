/*
 * Checks at which point of a frame engine routines resume, which clock their waits follow, and
 * what ends them. A test starts a coroutine on a Runner, steps the fixture's scene by whole
 * frames, then reads the Runner's log or a counter that the coroutine raises. Log entries carry
 * the frame number, so one string proves both the step and the frame. The coroutines hold
 * references to the test's locals and components, which must stay alive while a coroutine can
 * still resume.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/SceneFixture.h"

namespace {

using engine::Routine;
using testing_support::SceneFixture;

// Notes the frame in which each step of a routine resumes.
class Runner : public engine::Component {
  public:
    std::vector<std::string> log;

    // An entry reads "next@2": the mark, then the frame count at that moment. A mark made between
    // two StepFrames calls carries the number of the frame just finished.
    void Mark(const std::string& what) {
        log.push_back(what + "@" + std::to_string(scene().Clock().FrameCount()));
    }
    void Update() override { Mark("update"); }
    void LateUpdate() override { Mark("late"); }
    void FixedUpdate() override {
        if (notePhysics) {
            Mark("fixed");
        }
    }
    // Off by default because a physics step does not fall in every frame. With it on, the exact
    // log expected in the first test would gain a "fixed@2".
    bool notePhysics = false;
};

int CountPrefix(const std::vector<std::string>& log, const std::string& prefix) {
    // Searching backwards from position 0 can match only at the very front, so "game" counts
    // "game@30" but not an entry that has the word further in.
    return static_cast<int>(std::count_if(
        log.begin(), log.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
}

bool Has(const std::vector<std::string>& log, const std::string& entry) {
    return std::find(log.begin(), log.end(), entry) != log.end();
}

class RoutineTest : public SceneFixture {
  protected:
    Runner& MakeRunner() {
        engine::GameObject& object = scene().CreateObject("Runner");
        return object.AddComponent<Runner>();
    }
};

Routine NextFrameThenEnd(Runner& r) {
    // Runs inside StartRoutine, before another frame begins, hence "start@1" after one stepped
    // frame.
    r.Mark("start");
    co_await engine::WaitNextFrame();
    r.Mark("next");
    co_await engine::WaitEndOfFrame();
    r.Mark("end");
}

TEST_F(RoutineTest, NextFrameResumesAfterUpdateAndEndOfFrameAfterLateUpdate) {
    Runner& runner = MakeRunner();
    StepFrames(1);
    // Drops "update@1" and "late@1", so the comparison covers only what happens from the start of
    // the routine on.
    runner.log.clear();
    runner.StartRoutine(NextFrameThenEnd(runner));
    StepFrames(1);
    const std::vector<std::string> expected = {"start@1", "update@2", "next@2", "late@2", "end@2"};
    EXPECT_EQ(runner.log, expected);
}

Routine AfterPhysics(Runner& r) {
    co_await engine::WaitPhysicsStep();
    r.Mark("physics");
}

TEST_F(RoutineTest, PhysicsStepWaitResumesAfterTheNextPhysicsStep) {
    Runner& runner = MakeRunner();
    runner.notePhysics = true;
    StepFrames(1);  // 1/60 s: no 0.02 s step yet
    runner.log.clear();
    runner.StartRoutine(AfterPhysics(runner));
    StepFrames(1);  // 2/60 s holds the first step
    // The wait ends after FixedUpdate but ahead of the same frame's Update, so "physics@2" must
    // stand between the two.
    const std::vector<std::string> expected = {"fixed@2", "physics@2", "update@2", "late@2"};
    EXPECT_EQ(runner.log, expected);
}

Routine Seconds(Runner& r, float game, float real) {
    co_await engine::WaitSeconds(game);
    r.Mark("game");
    // This wait begins only when the first has ended. With two waits of 0.5 s at 60 frames a
    // second, the marks fall in frames 30 and 60.
    co_await engine::WaitRealSeconds(real);
    r.Mark("real");
}

TEST_F(RoutineTest, SecondsWaitsFollowTheirClocks) {
    Runner& runner = MakeRunner();
    runner.StartRoutine(Seconds(runner, 0.5f, 0.5f));
    // 29 frames make about 0.483 s, just short of the wait.
    StepFrames(29);
    EXPECT_EQ(CountPrefix(runner.log, "game"), 0);
    StepFrames(1);  // frame 30: 0.5 s of game time
    EXPECT_TRUE(Has(runner.log, "game@30"));

    // Real-time waits go on under a time scale of 0.
    scene().Clock().SetTimeScale(0.0f);
    runner.log.clear();
    StepFrames(30);
    EXPECT_TRUE(Has(runner.log, "real@60"));
}

Routine GameSecondsOnly(Runner& r) {
    co_await engine::WaitSeconds(0.1f);
    r.Mark("game");
}

TEST_F(RoutineTest, GameSecondsDoNotPassUnderATimeScaleOfZero) {
    Runner& runner = MakeRunner();
    scene().Clock().SetTimeScale(0.0f);
    runner.StartRoutine(GameSecondsOnly(runner));
    // Two seconds of real time, twenty times the wait, so a wait on the wrong clock would show.
    StepFrames(120);
    EXPECT_EQ(CountPrefix(runner.log, "game"), 0);
}

Routine UntilFlag(Runner& r, const bool& flag) {
    // The lambda reaches the test's own variable by reference, so it sees a change made between
    // two frames. A copy would stay false for good.
    co_await engine::WaitUntil([&flag] { return flag; });
    r.Mark("until");
}

TEST_F(RoutineTest, UntilResumesInTheFrameTheConditionHolds) {
    Runner& runner = MakeRunner();
    bool flag = false;
    runner.StartRoutine(UntilFlag(runner, flag));
    StepFrames(3);
    flag = true;
    runner.log.clear();
    StepFrames(1);
    EXPECT_TRUE(Has(runner.log, "until@4"));
}

Routine Forever(int& ticks) {
    for (;;) {
        // Counts once before the first wait, so a routine that has lived through n frames shows n
        // + 1 ticks.
        ++ticks;
        co_await engine::WaitNextFrame();
    }
}

TEST_F(RoutineTest, RoutinesStopByHandleAllAtOnceAndOnHide) {
    Runner& runner = MakeRunner();
    int a = 0;
    int b = 0;
    const engine::RoutineHandle first = runner.StartRoutine(Forever(a));
    runner.StartRoutine(Forever(b));
    StepFrames(2);
    EXPECT_EQ(a, 3);
    runner.StopRoutine(first);
    EXPECT_FALSE(runner.IsRoutineRunning(first));
    StepFrames(2);
    EXPECT_EQ(a, 3);
    // One tick at the start plus four frames: stopping the first routine left the second running.
    EXPECT_EQ(b, 5);

    runner.gameObject().SetActive(false);
    StepFrames(2);
    EXPECT_EQ(b, 5);
    runner.gameObject().SetActive(true);
    StepFrames(2);
    EXPECT_EQ(b, 5);  // hiding stopped it for good

    int c = 0;
    runner.StartRoutine(Forever(c));
    runner.StopAllRoutines();
    StepFrames(2);
    // The single tick comes from the run inside StartRoutine; the stop came before a frame could
    // add another.
    EXPECT_EQ(c, 1);
}

TEST_F(RoutineTest, HiddenComponentStartsNoRoutine) {
    Runner& runner = MakeRunner();
    runner.gameObject().SetActive(false);
    int ticks = 0;
    // The body would raise the counter before its first wait, so 0 shows that calling the
    // coroutine runs none of it. StartRoutine has to set it going, and here it refuses and returns
    // an empty handle.
    EXPECT_FALSE(runner.StartRoutine(Forever(ticks)));
    EXPECT_EQ(ticks, 0);
}

Routine AsyncDelay(int& fired) {
    co_await engine::WaitMilliseconds(100);
    ++fired;
}

TEST_F(RoutineTest, AsyncWaitsSurviveHidingButNotDestruction) {
    Runner& survivor = MakeRunner();
    int fired = 0;
    survivor.RunAsync(AsyncDelay(fired));
    survivor.gameObject().SetActive(false);
    scene().Clock().SetTimeScale(0.0f);
    StepFrames(7);  // 0.1166 s of real time
    EXPECT_EQ(fired, 1);

    Runner& doomed = MakeRunner();
    doomed.RunAsync(AsyncDelay(fired));
    // Destroyed before a frame has passed. The ten frames below last 0.167 s, long enough for the
    // wait to have ended otherwise.
    scene().Destroy(doomed.gameObject());
    StepFrames(10);
    EXPECT_EQ(fired, 1);
}

Routine StopsItself(Runner& r, int& after) {
    co_await engine::WaitNextFrame();
    r.gameObject().SetActive(false);  // stops this very routine
    // Still runs, since a coroutine gives up control only where it suspends. The stop takes hold
    // at the wait below, and the second increment is not reached.
    ++after;
    co_await engine::WaitNextFrame();
    ++after;
}

TEST_F(RoutineTest, RoutineThatHidesItsOwnObjectEndsAtItsNextWait) {
    Runner& runner = MakeRunner();
    int after = 0;
    runner.StartRoutine(StopsItself(runner, after));
    StepFrames(3);
    EXPECT_EQ(after, 1);
}

Routine OneFrame() {
    co_await engine::WaitNextFrame();
}

TEST_F(RoutineTest, HandleReadsEmptyOnceItsRoutineEnded) {
    Runner& runner = MakeRunner();
    Runner& hidden = MakeRunner();
    Runner& destroyed = MakeRunner();
    int ticks = 0;
    const engine::RoutineHandle finishes = runner.StartRoutine(OneFrame());
    const engine::RoutineHandle stopped = runner.StartRoutine(Forever(ticks));
    const engine::RoutineHandle running = runner.StartRoutine(Forever(ticks));
    const engine::RoutineHandle byHiding = hidden.StartRoutine(Forever(ticks));
    const engine::RoutineHandle byDestroying = destroyed.RunAsync(Forever(ticks));
    // Goes through pointers so that the handles checked here are the same objects read again after
    // their routines ended.
    for (const engine::RoutineHandle* handle :
         {&finishes, &stopped, &running, &byHiding, &byDestroying}) {
        EXPECT_TRUE(*handle);
    }

    runner.StopRoutine(stopped);
    hidden.gameObject().SetActive(false);
    scene().DestroyImmediate(destroyed.gameObject());
    StepFrames(2);

    EXPECT_FALSE(finishes);
    EXPECT_FALSE(stopped);
    EXPECT_FALSE(byHiding);
    EXPECT_FALSE(byDestroying);
    EXPECT_TRUE(running);
    // This routine has no wait, so it finishes inside StartRoutine and the handle is already empty
    // on return.
    EXPECT_FALSE(runner.StartRoutine([]() -> Routine { co_return; }()));  // ended at once
    EXPECT_NE(finishes, running);
}

}  // namespace
