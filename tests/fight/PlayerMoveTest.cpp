/*
 * Steps a scene in which an on-screen joystick steers a kinematic body, and checks how far the
 * body moves and how fast it turns. The fixture builds canvas, stick and body, presses the stick
 * once through the input queue, then reads position and heading back from the mover's transform.
 * Tests that need full speed first let 1.1 s pass, because steps in the first second are scaled
 * down; one test presses at once to measure that scaling. The animator test stands apart: it uses
 * a plain scene and steps no frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/fx/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "fight/Player/AnimatorController.h"
#include "fight/Player/PlayerMove.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Vec3;
using FightSystem::Player::PlayerMove;
using Action = engine::Input::PointerAction;

constexpr float kSpeed = 5.0f;

class PlayerMoveTest : public testing_support::SceneFixture {
  protected:
    // The template's callback sets joystick and mover, so Build has to come before Press, Position
    // and Heading, which use them unchecked.
    void Build(float rotationSpeed) {
        scene().Instantiate(engine::MakeTemplate(
            "Test", [&](engine::Scene & s) -> auto& {
                engine::GameObject& canvas = s.CreateObject("Canvas");
                canvas.AddComponent<engine::ui::RectTransform>();
                canvas.AddComponent<engine::ui::Canvas>();
                engine::GameObject& stick = s.CreateObject("Joystick", &canvas);
                stick.AddComponent<engine::ui::RectTransform>().SetSizeDelta({300, 300});
                stick.AddComponent<engine::ui::Image>();
                joystick = &stick.AddComponent<engine::ui::Joystick>();

                engine::GameObject& body = s.CreateObject("Body", &canvas);
                // Detaching makes the body a root object, while the template still returns the
                // canvas as its own root.
                body.SetParent(nullptr);
                // The heading starts at 90, so turning to heading 0 is a quarter turn that the
                // tests can measure.
                body.transform().SetEulerAngles({0, 90, 0});
                body.AddComponent<engine::BoxCollider>();
                auto& rigidbody = body.AddComponent<engine::Rigidbody>();
                rigidbody.SetIsKinematic(true);
                mover =
                    &body.AddComponent<PlayerMove>({kSpeed, rotationSpeed, joystick, &rigidbody});
                return canvas;
            }));
    }
    // The offset counts in stick radii from the centre: {0, 1} is the upper rim, {0, 0} the
    // centre. No release is queued, so the stick stays held for the rest of the test.
    void Press(const engine::Vec2& offset) {
        services().Input().QueuePointer(
            Action::Down, joystick->ScreenCenter() + offset * joystick->ScreenRadius());
        StepFrames(1);
    }
    Vec3 Position() const { return mover->transform().Position(); }
    float Heading() const { return mover->transform().EulerAngles().y; }

    engine::ui::Joystick* joystick = nullptr;
    PlayerMove* mover = nullptr;
};

TEST_F(PlayerMoveTest, TheStickAtItsCentreTurnsToHeadingZeroWithoutMoving) {
    // 1000 times a 0.02 s step is 20, more than the whole remaining turn, so a few frames are
    // enough to reach the target heading.
    Build(1000.0f);
    StepSeconds(1.1f);
    Press({0, 0});
    StepFrames(3);
    EXPECT_NEAR(Heading(), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(Position()), 0.0f, 1e-5f);
}

TEST_F(PlayerMoveTest, TurnsGraduallyByTheRotationSpeedTimesTheStep) {
    Build(5.0f);  // a tenth of the remaining turn per physics step of 0.02 s
    StepSeconds(1.1f);
    Press({0, 1});
    StepFrames(2);
    // Nine tenths of the angle remain after a step: 90, 81, 72.9. The bounds hold for one to six
    // steps, so the exact number of physics steps in these frames does not matter.
    EXPECT_GT(Heading(), 45.0f);
    EXPECT_LT(Heading(), 89.0f);
    // Two seconds are 100 steps, which leave about 90 * 0.9^100 = 0.002 degrees.
    StepSeconds(2.0f);
    EXPECT_NEAR(Heading(), 0.0f, 0.1f);
}

struct SwitchCase {
    bool move;
    bool rotation;
};

class PlayerMoveSwitchTest : public PlayerMoveTest,
                             public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(PlayerMoveSwitchTest, EachSwitchAloneDrivesOnlyItsPart) {
    Build(1000.0f);
    mover->SetIsMove(GetParam().move);
    mover->SetIsRotation(GetParam().rotation);
    StepSeconds(1.1f);
    Press({0, 1});
    StepSeconds(0.5f);
    // Comparing with the parameter tests both outcomes: switched on, the body covers about 5 * 0.5
    // = 2.5; switched off, it must stay below 1.
    EXPECT_EQ(Position().z > 1.0f, GetParam().move);
    EXPECT_EQ(std::abs(Heading() - 90.0f) > 45.0f, GetParam().rotation);
}

INSTANTIATE_TEST_SUITE_P(Switches, PlayerMoveSwitchTest,
                         ::testing::Values(SwitchCase{true, false}, SwitchCase{false, true}));

TEST_F(PlayerMoveTest, StepsOfTheFirstSecondAreScaledByTheTimeSinceTheStart) {
    Build(0.0f);
    Press({0, 1});  // held from the first frames of play
    StepSeconds(0.2f);
    const float early = Position().z;
    // Full speed for 0.2 s would be 1.0; scaled by elapsed times of at most 0.24 s it is far less.
    EXPECT_GT(early, 0.0f);
    // The bound is 0.25 * 5 * 0.25 = 0.3125, under a third of the full-speed distance.
    EXPECT_LT(early, 0.25f * kSpeed * 0.25f);
    StepSeconds(1.0f);
    const float before = Position().z;
    StepSeconds(0.5f);
    // More than a second has passed by now, so the full 2.5 is due. The tolerance of 0.15 covers
    // one physics step more or less, which is 5 * 0.02 = 0.1.
    EXPECT_NEAR(Position().z - before, kSpeed * 0.5f, 0.15f);
}

TEST(AnimatorControllerTest, EachTriggerClearsTheOthersAndLeavesTheMoveFlag) {
    engine::Scene scene;
    engine::GameObject& object = scene.CreateObject("Character");
    auto& animator = object.AddComponent<engine::Animator>();
    auto& controller = object.AddComponent<AnimatorController>({animator});

    controller.SetIsMove(true);
    EXPECT_TRUE(animator.IsTriggerSet("Run"));
    controller.PlayCast();
    EXPECT_FALSE(animator.IsTriggerSet("Run"));
    EXPECT_TRUE(animator.IsTriggerSet("Cast"));
    // Cry is left set here, so the next call has to clear it as well as set Idle.
    controller.PlayCry();
    controller.SetIsMove(false);
    for (const char* cleared : {"Run", "Cry", "Cast"}) {
        EXPECT_FALSE(animator.IsTriggerSet(cleared)) << cleared;
    }
    EXPECT_TRUE(animator.IsTriggerSet("Idle"));
    EXPECT_FALSE(animator.GetBool("IsMove"));
}

}  // namespace
