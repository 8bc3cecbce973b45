/*
 * Runs tweens on an object's transform and compares the rotation, position and scale they leave
 * behind. Rotation takes up most of it: the modes differ in whether they take the shortest way,
 * turn as far as written, or add a turn around world or own axes. Headings are read back as Euler
 * angles in degrees, which wrap at 360, so expected values are totals reduced by full turns. The
 * last tests cover world against local space and killing by object.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenRunner.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Quat;
using engine::RotateMode;
using engine::Vec3;
namespace math = engine::math;

class TransformTweensTest : public testing_support::SceneFixture {
  protected:
    engine::GameObject& box_ = scene().CreateObject("Box");
    engine::Transform& box() { return box_.transform(); }
    float Heading() { return box().EulerAngles().y; }
};

// Compares by the angle between the rotations instead of by Euler angles, since different Euler
// triples can describe the same rotation. They are printed only to help read a failure.
void ExpectSameRotation(const Quat& actual, const Quat& expected) {
    EXPECT_LT(math::Angle(actual, expected), 0.1f)
        << "actual " << math::ToEuler(actual).x << " " << math::ToEuler(actual).y << " "
        << math::ToEuler(actual).z;
}

TEST_F(TransformTweensTest, FastRotationTurnsTheShortWay) {
    box().SetEulerAngles({0, 350, 0});
    engine::TweenRotate(box(), Vec3(0, 10, 0), 1).SetEase(Ease::Linear);
    StepSeconds(0.5f);
    // From 350 to 10 the short way is 20 degrees, with its middle at 0. The heading may read just
    // under 360 or just over 0 there, so the wrapped difference is compared.
    EXPECT_NEAR(math::DeltaAngle(Heading(), 0), 0, 0.5f) << "through 0, not through 180";
    StepSeconds(0.6f);
    EXPECT_NEAR(Heading(), 10, 0.01f);
}

TEST_F(TransformTweensTest, FastBeyond360TurnsAsWritten) {
    engine::TweenLocalRotate(box(), Vec3(0, 720, 0), 1, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear);
    StepFrames(9);  // 0.15 s of 720 degrees a second; the fast mode would not move at all
    EXPECT_NEAR(Heading(), 108, 0.5f);
    StepFrames(36);
    // 45 frames are 0.75 s, so 540 degrees, which read as 180.
    EXPECT_NEAR(Heading(), 180, 0.5f);
    StepFrames(16);
    EXPECT_NEAR(math::DeltaAngle(Heading(), 0), 0, 0.01f);
}

TEST_F(TransformTweensTest, AddModesTurnAroundWorldOrOwnAxes) {
    const Quat tilt = math::FromEuler({90, 0, 0});
    const Quat turn = math::FromEuler({0, 90, 0});
    struct Case {
        RotateMode mode;
        Quat expected;
    };
    // The right-hand factor of a quaternion product is applied first. A turn around world axes
    // therefore goes on the left of the start rotation, and a turn around the object's own axes on
    // the right.
    const Case cases[] = {
        {RotateMode::WorldAxisAdd, turn * tilt},
        {RotateMode::LocalAxisAdd, tilt * turn},
    };
    for (const Case& each : cases) {
        // Each mode adds to whatever rotation it finds, so the start is set again for each case.
        box().SetLocalRotation(tilt);
        engine::TweenLocalRotate(box(), Vec3(0, 90, 0), 0.5f, each.mode);
        StepSeconds(0.6f);
        ExpectSameRotation(box().LocalRotation(), each.expected);
    }
}

TEST_F(TransformTweensTest, WorldAxisAddOnALocalRotationUsesTheTrueWorldAxesUnderATurnedParent) {
    engine::GameObject& parent = scene().CreateObject("Parent");
    // Turns the parent so that its own y axis lies along world x. Adding around the parent's axis
    // by mistake would then give a clearly different result.
    parent.transform().SetRotation(math::FromEuler({0, 0, 90}));
    box_.SetParent(&parent, false);
    const Quat worldStart = box().Rotation();
    engine::TweenLocalRotate(box(), Vec3(0, 45, 0), 0.5f, RotateMode::WorldAxisAdd);
    StepSeconds(0.6f);
    ExpectSameRotation(box().Rotation(), math::FromEuler({0, 45, 0}) * worldStart);
}

TEST_F(TransformTweensTest, EndlessIncrementalAddKeepsTurning) {
    engine::TweenLocalRotate(box(), Vec3(0, 90, 0), 1, RotateMode::WorldAxisAdd)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    StepSeconds(2.5f);
    // 2.5 passes of 90 degrees are 225; two more make 405, which reads as 45.
    EXPECT_NEAR(Heading(), 225, 0.5f);
    StepSeconds(2);
    EXPECT_NEAR(Heading(), 45, 0.5f);
}

TEST_F(TransformTweensTest, RestartLoopOfAnAddReturnsToTheStartEachPass) {
    engine::TweenLocalRotate(box(), Vec3(0, 90, 0), 1, RotateMode::LocalAxisAdd)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Restart);
    StepSeconds(1.5f);
    // Half of the second pass counted from the start again. Had the turn piled up, this would be
    // 135.
    EXPECT_NEAR(Heading(), 45, 0.5f);
    StepSeconds(2);
    EXPECT_NEAR(Heading(), 90, 0.01f);
}

TEST_F(TransformTweensTest, MovesInWorldOrLocalSpaceAndScales) {
    engine::GameObject& parent = scene().CreateObject("Parent");
    parent.transform().SetPosition({10, 0, 0});
    box_.SetParent(&parent, false);
    engine::TweenMove(box(), Vec3(0, 0, 5), 1);
    engine::TweenScale(box(), 0.0f, 1);
    StepSeconds(1.1f);
    // With the parent at x = 10, world x = 0 is local x = -10, so the two reads tell the spaces
    // apart.
    EXPECT_EQ(box().Position(), Vec3(0, 0, 5));
    EXPECT_EQ(box().LocalPosition(), Vec3(-10, 0, 5));
    EXPECT_EQ(box().LocalScale(), Vec3(0, 0, 0));
    engine::TweenLocalMove(box(), Vec3(1, 2, 3), 1);
    engine::TweenScale(box(), Vec3(1, 2, 1), 1);
    StepSeconds(1.1f);
    EXPECT_EQ(box().LocalPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(box().LocalScale(), Vec3(1, 2, 1));
}

TEST_F(TransformTweensTest, KillTweensOfAnObjectReachesOnlyItsTweens) {
    engine::GameObject& other = scene().CreateObject("Other");
    engine::TweenMove(box(), Vec3(1, 0, 0), 1);
    engine::TweenScale(box(), 2.0f, 1);
    engine::Tween spared = engine::TweenMove(other.transform(), Vec3(1, 0, 0), 1);
    auto& runner = engine::TweenRunner::Of(scene());
    // No time has passed, so the end values below come from completing alone. The result counts
    // the move and the scale, not the other object's tween.
    EXPECT_EQ(runner.KillTweensOf(box_, true), 2);
    EXPECT_EQ(box().Position(), Vec3(1, 0, 0));
    EXPECT_EQ(box().LocalScale(), Vec3(2, 2, 2));
    EXPECT_TRUE(spared);
}

}  // namespace
