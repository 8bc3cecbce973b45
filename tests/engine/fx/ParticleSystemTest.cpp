/*
 * Checks when a particle effect counts as playing, and how playing and stopping pass from a parent
 * object to the effects below it. Passing false to Play or Stop limits the call to that one
 * effect.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/fx/ParticleSystem.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::ParticleSystem;

/// A burst of two effects: the root and one below it.
class ParticleSystemTest : public testing_support::SceneFixture {
  protected:
    // The child is created under root_, so root_ must be declared first.
    engine::GameObject& root_ = scene().CreateObject("Burst");
    engine::GameObject& child_ = scene().CreateObject("Sparks", &root_);
    ParticleSystem& burst_ = root_.AddComponent<ParticleSystem>();
    ParticleSystem& sparks_ = child_.AddComponent<ParticleSystem>();
};

TEST_F(ParticleSystemTest, PlaysForItsDurationAndReachesTheEffectsBelow) {
    burst_.SetDuration(0.5f);
    burst_.Play();
    EXPECT_TRUE(burst_.IsPlaying());
    EXPECT_TRUE(sparks_.IsPlaying());
    StepSeconds(0.6f);
    EXPECT_FALSE(burst_.IsPlaying());
    EXPECT_TRUE(sparks_.IsPlaying()) << "the default duration is 1 s";
    // Only the parent starts again here, so its count rises to 2 while the child's stays at 1.
    burst_.Play(false);
    EXPECT_EQ(burst_.PlayCount(), 2);
    EXPECT_EQ(sparks_.PlayCount(), 1);
    burst_.Stop();
    EXPECT_FALSE(burst_.IsPlaying());
    EXPECT_FALSE(sparks_.IsPlaying());
}

TEST_F(ParticleSystemTest, LoopingPlaysUntilStoppedAndPlayStartsOver) {
    burst_.SetLooping(true);
    burst_.Play(false);
    // Well past the default duration of 1 s, so only looping keeps it going.
    StepSeconds(5);
    EXPECT_TRUE(burst_.IsPlaying());
    burst_.Play(false);
    EXPECT_EQ(burst_.PlayTime(), 0.0f);
    burst_.Stop(false);
    EXPECT_FALSE(burst_.IsPlaying());
}

TEST_F(ParticleSystemTest, AHiddenEffectDoesNotPlayAndHidingStopsIt) {
    sparks_.Play(false);
    child_.SetActive(false);
    EXPECT_FALSE(sparks_.IsPlaying());
    // The parent's call reaches a hidden child without starting it or raising its count.
    burst_.Play();
    EXPECT_FALSE(sparks_.IsPlaying());
    EXPECT_EQ(sparks_.PlayCount(), 1);
    // Has to be set before the object is shown, since being shown is what starts the effect.
    sparks_.SetPlayOnAwake(true);
    child_.SetActive(true);
    EXPECT_TRUE(sparks_.IsPlaying()) << "play on awake starts it when shown";
}

}  // namespace
