/*
 * Checks how an animator moves between states, fires clip events, and behaves when it is hidden,
 * destroyed, sped up or paused. The fixture builds one object with three states and a counter that
 * the attack clip's event calls. A typical test sets a trigger, steps the scene's time, then reads
 * the current state or the number of hits. A trigger only takes effect in a stepped frame, so the
 * steps between setting and checking are essential. The hit checks fall well to either side of an
 * event time, so they don't depend on the exact frame that reaches it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/fx/Animator.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Animator;

/// The operation an attack clip calls at its hit moment.
struct HitCounter : engine::Component {
    int hits = 0;
    void PlayAttackEffect() { ++hits; }
};

/// A monster-like animator: idle by default, a looping attack with a hit at 0.4 s, a die clip
/// that plays once.
class AnimatorTest : public testing_support::SceneFixture {
  protected:
    // The body runs after the members below are initialised, so it can already use animator_ and
    // counter_.
    AnimatorTest() {
        animator_.AddState("Idle", 1).SetTrigger("Idle");
        animator_.AddState("Attack", 1)
            .SetTrigger("Attack")
            .AddEvent(0.4f)
            .Add(&counter_, &HitCounter::PlayAttackEffect);
        animator_.AddState("Die", 0.5f, false).SetTrigger("Die");
    }

    // Declaration order matters: both components are added to monster_, so it has to come first.
    engine::GameObject& monster_ = scene().CreateObject("Monster");
    Animator& animator_ = monster_.AddComponent<Animator>();
    HitCounter& counter_ = monster_.AddComponent<HitCounter>();
};

TEST_F(AnimatorTest, TriggersReadBackUntilAStateTakesThem) {
    EXPECT_EQ(animator_.CurrentState(), "Idle");
    animator_.SetTrigger("Attack");
    animator_.SetTrigger("Move");  // no state uses it
    animator_.ResetTrigger("Idle");
    EXPECT_TRUE(animator_.IsTriggerSet("Attack"));
    EXPECT_FALSE(animator_.IsTriggerSet("Idle"));
    StepFrames(1);
    EXPECT_EQ(animator_.CurrentState(), "Attack");
    EXPECT_FALSE(animator_.IsTriggerSet("Attack")) << "entering the state consumed it";
    EXPECT_TRUE(animator_.IsTriggerSet("Move"));
    animator_.ResetTrigger("Move");
    EXPECT_FALSE(animator_.IsTriggerSet("Move"));
    // The history lists triggers in the order they were set and keeps them after they are consumed
    // or reset. Resetting Idle added no entry.
    EXPECT_EQ(animator_.TriggerHistory(), (std::deque<std::string>{"Attack", "Move"}));
}

TEST_F(AnimatorTest, AnimationEventCallsItsOperationOncePerLoopWhileTheStateLasts) {
    animator_.SetTrigger("Attack");
    // Hits are due at 0.4, 1.4 and 2.4 s. The steps end at 0.3, 0.5, 1.0 and 3.0 s, giving 0, 1, 1
    // and 3 hits.
    StepSeconds(0.3f);
    EXPECT_EQ(counter_.hits, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(counter_.hits, 1);
    StepSeconds(0.5f);
    EXPECT_EQ(counter_.hits, 1) << "once per loop";
    StepSeconds(2.0f);
    EXPECT_EQ(counter_.hits, 3);
    EXPECT_EQ(animator_.StateLoops(), 3);
    animator_.SetTrigger("Idle");  // leaves before the next hit moment
    StepSeconds(0.3f);
    StepSeconds(2);
    EXPECT_EQ(counter_.hits, 3);
}

TEST_F(AnimatorTest, TriggeringTheCurrentStateStartsItOver) {
    animator_.SetTrigger("Attack");
    StepSeconds(0.3f);
    animator_.SetTrigger("Attack");
    // Without the restart the clip would now be at 0.6 s, past its hit at 0.4 s. Restarted, it is
    // at 0.3 s, and the next step takes it to 0.5 s.
    StepSeconds(0.3f);
    EXPECT_EQ(counter_.hits, 0) << "started over before reaching its hit moment";
    StepSeconds(0.2f);
    EXPECT_EQ(counter_.hits, 1);
}

TEST_F(AnimatorTest, AClipThatPlaysOnceHoldsItsEndOrGoesOnToItsNextState) {
    animator_.SetTrigger("Die");
    StepSeconds(2);
    EXPECT_EQ(animator_.CurrentState(), "Die");
    // The state time stops at the clip's length, although 2 s have passed.
    EXPECT_FLOAT_EQ(animator_.StateTime(), 0.5f);

    animator_.AddState("Cast", 0.5f, false).SetTrigger("Cast").SetNextState("Idle");
    animator_.SetTrigger("Cast");
    // Checked on both sides of the 0.5 s end: at 0.4 s the clip still plays, at 0.6 s it has moved
    // on.
    StepSeconds(0.4f);
    EXPECT_EQ(animator_.CurrentState(), "Cast");
    StepSeconds(0.2f);
    EXPECT_EQ(animator_.CurrentState(), "Idle");
}

TEST_F(AnimatorTest, EventsNeverCallADestroyedTargetAndMayChangeTheState) {
    engine::GameObject& other = scene().CreateObject("Other");
    HitCounter& gone = other.AddComponent<HitCounter>();
    engine::AnimatorState& strike = animator_.AddState("Strike", 1).SetTrigger("Strike");
    strike.AddEvent(0.1f).Add(&gone, &HitCounter::PlayAttackEffect);
    strike.AddEvent(0.2f).Add(&animator_, "leave", [this] { animator_.Play("Idle"); });
    strike.AddEvent(0.3f).Add(&counter_, &HitCounter::PlayAttackEffect);
    // The event at 0.1 s still names this component as its target, and gone must not be used from
    // here on. That call has to be skipped without holding up the event at 0.2 s.
    scene().DestroyImmediate(other);
    animator_.SetTrigger("Strike");
    StepSeconds(1);
    EXPECT_EQ(animator_.CurrentState(), "Idle");
    EXPECT_EQ(counter_.hits, 0) << "the state was left at 0.2 s, before the 0.3 s event";
}

TEST_F(AnimatorTest, AnEventThatDestroysTheAnimatorEndsItsFrameSafely) {
    engine::AnimatorState& fatal = animator_.AddState("Fatal", 0.001f).SetTrigger("Fatal");
    // The clip is far shorter than a usual frame, so one frame spans many loops. The first call
    // destroys the animator and its own target, counter_, so nothing may touch either afterwards;
    // the check below asks only the scene.
    fatal.AddEvent(0).Add(&counter_, "destroy", [this] { scene().DestroyImmediate(monster_); });
    animator_.SetTrigger("Fatal");
    StepFrames(2);
    EXPECT_EQ(scene().FindObject("Monster"), nullptr);
}

TEST_F(AnimatorTest, ParametersAndLayerWeightsKeepTheirValuesAndDefaults) {
    EXPECT_FALSE(animator_.GetBool("IsMove"));
    EXPECT_EQ(animator_.GetFloat("Speed"), 0.0f);
    EXPECT_EQ(animator_.GetInteger("Skin"), 0);
    EXPECT_EQ(animator_.GetLayerWeight(0), 1.0f);
    EXPECT_EQ(animator_.GetLayerWeight(1), 0.0f);
    animator_.SetBool("IsMove", true);
    animator_.SetFloat("Speed", 2.5f);
    animator_.SetInteger("Skin", 3);
    animator_.SetLayerWeight(1, 1);
    animator_.SetLayerWeight(2, 7);   // clamped to 1
    animator_.SetLayerWeight(-1, 1);  // no such layer
    monster_.SetActive(false);
    StepFrames(1);
    monster_.SetActive(true);
    EXPECT_TRUE(animator_.GetBool("IsMove"));
    EXPECT_EQ(animator_.GetFloat("Speed"), 2.5f);
    EXPECT_EQ(animator_.GetInteger("Skin"), 3);
    EXPECT_EQ(animator_.GetLayerWeight(1), 1.0f);
    EXPECT_EQ(animator_.GetLayerWeight(2), 1.0f);
    EXPECT_EQ(animator_.GetLayerWeight(-1), 0.0f);
}

TEST_F(AnimatorTest, AHiddenAnimatorHoldsStillAndStartsItsDefaultStateWhenShown) {
    animator_.SetTrigger("Attack");
    StepSeconds(0.2f);
    monster_.SetActive(false);
    StepSeconds(2);
    EXPECT_EQ(counter_.hits, 0);
    monster_.SetActive(true);
    // Showing the object resets the state at once, with no frame stepped in between.
    EXPECT_EQ(animator_.CurrentState(), "Idle");
    EXPECT_EQ(animator_.StateTime(), 0.0f);
}

TEST_F(AnimatorTest, SpeedScalesThePlayAndTimeScaleZeroStopsIt) {
    animator_.SetTrigger("Attack");
    animator_.SetSpeed(2);
    // At double speed 0.25 s plays 0.5 s of the clip, past the hit at 0.4 s.
    StepSeconds(0.25f);
    EXPECT_EQ(counter_.hits, 1);
    scene().Clock().SetTimeScale(0);
    StepSeconds(2);
    EXPECT_EQ(counter_.hits, 1);
}

}  // namespace
