/*
 * Exercises small scene components one at a time: camera placement and following, joystick
 * movement, a progress bar, a rotator and the player's animation flags. Components that refer to
 * other objects are built through BuildScene, so that the references are in place before any hook
 * runs. The tests then advance simulated time with StepFrames or StepSeconds and compare
 * positions, angles or fill with numbers worked out for 60 frames a second. Tolerances are wide
 * where a result may shift by a frame or two, and tight where a value has settled.
 */
#include <cmath>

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
#include "frame/utils/CameraFollow.h"
#include "frame/utils/CameraResolutionPositionFixer.h"
#include "frame/utils/MoveByJoysticController.h"
#include "frame/utils/PlayerAnimationController.h"
#include "frame/utils/ProgressBar.h"
#include "frame/utils/Rotator.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Vec3;
using testing_support::SceneFixture;

/// Builds a tree inside a template, so that its hooks run once it is wired.
template <class Build>
void BuildScene(engine::Scene& scene, Build build) {
    // The lambda refers to the local build, so the template must not be kept for use after this
    // call.
    scene.Instantiate(engine::MakeTemplate(
        "Test", [&](engine::Scene& s) -> engine::GameObject& { return build(s); }));
}

// A screen size and the expected choice: wide means the first of the fixer's two positions,
// otherwise the second.
struct RatioCase {
    int width;
    int height;
    bool wide;
};

class CameraResolutionTest : public SceneFixture,
                             public ::testing::WithParamInterface<RatioCase> {};

TEST_P(CameraResolutionTest, TheScreenRatioPicksThePosition) {
    // Set before the fixer exists, so that whenever it first reads the screen it sees this ratio.
    services().SetScreenSize({GetParam().width, GetParam().height});
    auto& fixer =
        scene().CreateObject("Camera").AddComponent<GameFrame::CameraResolutionPositionFixer>(
            {Vec3(1, 2, 3), Vec3(4, 5, 6)});
    StepFrames(1);
    EXPECT_EQ(fixer.transform().Position(), GetParam().wide ? Vec3(1, 2, 3) : Vec3(4, 5, 6));
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraResolutionTest,
                         ::testing::Values(RatioCase{540, 960, true}, RatioCase{500, 1000, false},
                                           RatioCase{56, 100, false}, RatioCase{960, 540, true}));

// Backs up the 56 by 100 case above: the quotient rounds to the same float as the literal 0.56f,
// so a strict comparison is false. Written in another precision, the two sides could differ and
// the case would flip.
TEST(CameraResolutionThresholdTest, ARatioOfExactlyTheThresholdIsNotAbove) {
    EXPECT_FALSE(56.0f / 100.0f > 0.56f);
}

class CameraFollowTest : public SceneFixture {};

TEST_F(CameraFollowTest, KeepsItsFirstOffsetAndClosesInBySpeedTimesFrameTime) {
    GameFrame::CameraFollow* follow = nullptr;
    engine::GameObject* target = nullptr;
    BuildScene(scene(), [&](engine::Scene& s) -> engine::GameObject& {
        target = &s.CreateObject("Target");
        engine::GameObject& camera = s.CreateObject("Camera");
        camera.transform().SetPosition({0, 10, -10});
        // A tenth of the way per frame at 60 frames a second.
        follow = &camera.AddComponent<GameFrame::CameraFollow>({*target, 6.0f});
        return camera;
    });
    // The offset is taken in this frame, with the target still at the origin: (0, 10, -10). Moving
    // the target any earlier would change the offset and the numbers below.
    StepFrames(1);
    target->transform().SetPosition({10, 0, 0});
    // The goal is now (10, 10, -10), and 6 x 1/60 = 0.1 of the gap closes in one frame, so x goes
    // from 0 to 1 while y is already in place.
    StepFrames(1);
    EXPECT_NEAR(follow->transform().Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(follow->transform().Position().y, 10.0f, 1e-4f);
    // About 180 more frames leave 9 x 0.9^180 of the gap, far below the tolerance.
    StepSeconds(3.0f);
    EXPECT_NEAR(follow->transform().Position().x, 10.0f, 1e-3f);

    follow->SetIsActive(false);
    // A follower still at work would close nearly half of the gap to x = 0 in the five frames
    // below.
    target->transform().SetPosition({0, 0, 0});
    StepFrames(5);
    EXPECT_NEAR(follow->transform().Position().x, 10.0f, 1e-3f);
}

class MoveByJoystickTest : public SceneFixture {
  protected:
    void Build(bool rotation = true) {
        BuildScene(scene(), [&](engine::Scene& s) -> engine::GameObject& {
            engine::GameObject& canvas = s.CreateObject("Canvas");
            canvas.AddComponent<engine::ui::RectTransform>();
            canvas.AddComponent<engine::ui::Canvas>();
            engine::GameObject& stick = s.CreateObject("Joystick", &canvas);
            stick.AddComponent<engine::ui::RectTransform>().SetSizeDelta({300, 300});
            stick.AddComponent<engine::ui::Image>();
            joystick = &stick.AddComponent<engine::ui::Joystick>();

            engine::GameObject& body = s.CreateObject("Body");
            // The start heading is neither 0 nor left to chance, so a test can tell a body that
            // turned to the forward axis from one that never turned.
            body.transform().SetEulerAngles({0, 90, 0});
            body.AddComponent<engine::BoxCollider>();
            auto& rigidbody = body.AddComponent<engine::Rigidbody>();
            // Kinematic, so that gravity and collisions cannot add to the movement being measured.
            rigidbody.SetIsKinematic(true);
            mover = &body.AddComponent<GameFrame::MoveByJoysticController>(
                {5.0f, *joystick, rigidbody});
            mover->SetIsRotation(rotation);
            return canvas;
        });
        StepSeconds(1.1f);  // past the first second of play, so the full step is taken
    }
    // The offset is in stick radii from the centre: {1, 0} is the right edge and {0, 1} the edge
    // along positive y. The frame stepped at the end lets the queued event be handled before the
    // caller goes on.
    void Pointer(engine::Input::PointerAction action, const engine::Vec2& offset) {
        const engine::Vec2 at = joystick->ScreenCenter() + offset * joystick->ScreenRadius();
        services().Input().QueuePointer(action, at);
        StepFrames(1);
    }
    Vec3 Position() const { return mover->transform().Position(); }
    float Heading() const { return mover->transform().EulerAngles().y; }

    engine::ui::Joystick* joystick = nullptr;
    GameFrame::MoveByJoysticController* mover = nullptr;
};

TEST_F(MoveByJoystickTest, AFingerThatDoesNotMoveTurnsTheBodyToTheForwardAxis) {
    Build();
    Pointer(engine::Input::PointerAction::Down, {0, 0});
    StepFrames(3);
    // The heading began at 90, so 0 shows that a held stick with no deflection still sets the
    // heading, while the position stays put.
    EXPECT_NEAR(Heading(), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(Position()), 0.0f, 1e-4f);
}

TEST_F(MoveByJoystickTest, TheBodyMovesAndTurnsWithTheStickAndStopsOnRelease) {
    Build();
    Pointer(engine::Input::PointerAction::Down, {1, 0});
    StepSeconds(1.0f);
    EXPECT_NEAR(Heading(), 90.0f, 1e-2f);
    // Speed 5 for one second gives 5 units. A frame is worth about 0.08, so the tolerance allows
    // for a few frames more or less.
    EXPECT_NEAR(Position().x, 5.0f, 0.3f);
    EXPECT_NEAR(Position().z, 0.0f, 1e-4f);

    Pointer(engine::Input::PointerAction::Up, {1, 0});
    // Gives the release time to reach the body before its position is taken, since the comparison
    // below is exact.
    StepFrames(2);
    const Vec3 stopped = Position();
    StepSeconds(0.5f);
    EXPECT_EQ(Position(), stopped);
    // Unlike a finger resting in the centre, a released stick leaves the heading as it was.
    EXPECT_NEAR(Heading(), 90.0f, 1e-2f);
}

TEST_F(MoveByJoystickTest, WithoutRotationTheBodyMovesButNeverTurns) {
    Build(false);
    Pointer(engine::Input::PointerAction::Down, {0, 1});
    StepSeconds(0.5f);
    // Stick up moves the body along z: 5 x 0.5 s is about 2.5. With rotation on, the same input
    // would have turned the body from 90 to 0.
    EXPECT_GT(Position().z, 2.0f);
    EXPECT_NEAR(Heading(), 90.0f, 1e-2f);
}

class ProgressBarTest : public SceneFixture {};

TEST_F(ProgressBarTest, FillsTowardTheDepthFractionAndKeepsItWithAFinishAtDepthZero) {
    GameFrame::ProgressBar* bar = nullptr;
    engine::ui::Image* fill = nullptr;
    engine::GameObject* finish = nullptr;
    BuildScene(scene(), [&](engine::Scene& s) -> engine::GameObject& {
        engine::GameObject& root = s.CreateObject("Bar");
        fill = &root.AddComponent<engine::ui::Image>();
        engine::GameObject& player = s.CreateObject("Player", &root);
        player.transform().SetPosition({0, 0, 5});
        finish = &s.CreateObject("Finish", &root);
        finish->transform().SetPosition({0, 0, 10});
        bar = &root.AddComponent<GameFrame::ProgressBar>({*fill, player, *finish, 0.5f});
        return root;
    });
    // The target is the player's depth over the finish's, 5 / 10 = 0.5, and the factor 0.5 covers
    // half of the gap in a frame: 1 becomes 0.75.
    StepFrames(1);  // from the full bar halfway toward 0.5
    EXPECT_NEAR(fill->FillAmount(), 0.75f, 1e-5f);

    // A finish at depth 0 would make the fraction 5 / 0, which is infinite, so the bar has to keep
    // its last value instead of taking that in.
    finish->transform().SetPosition({0, 0, 0});
    StepFrames(3);
    EXPECT_NEAR(fill->FillAmount(), 0.75f, 1e-5f);
    EXPECT_TRUE(std::isfinite(bar->CurrentValue()));

    bar->SetActive(false);
    // The target is 0.5 again, so an active bar would fall to 0.625 in the next frame; an inactive
    // one stays.
    finish->transform().SetPosition({0, 0, 10});
    StepFrames(3);
    EXPECT_NEAR(fill->FillAmount(), 0.75f, 1e-5f);
}

class RotatorTest : public SceneFixture {
  protected:
    // Makes an object that turns by the given angle in one second at an even pace, either from its
    // start or only when told to.
    GameFrame::Rotator& Build(bool onStart, const Vec3& angle = Vec3(0, 90, 0)) {
        GameFrame::Rotator* rotator = nullptr;
        BuildScene(scene(), [&](engine::Scene& s) -> engine::GameObject& {
            engine::GameObject& object = s.CreateObject("Spinner");
            GameFrame::Rotator::Authoring authoring;
            authoring.rotationAngle = angle;
            authoring.durationRotate = 1.0f;
            authoring.loopCount = -1;
            authoring.rotationType = engine::Ease::Linear;
            authoring.isRotateOnStart = onStart;
            rotator = &object.AddComponent<GameFrame::Rotator>(authoring);
            return object;
        });
        return *rotator;
    }
};

TEST_F(RotatorTest, TurnsByItsAngleEachLoopAndStopsWhereItIs) {
    GameFrame::Rotator& rotator = Build(true);
    StepSeconds(0.5f);
    // Half of the 90 degree turn. One frame is worth 1.5 degrees, which the tolerance covers.
    EXPECT_NEAR(rotator.transform().EulerAngles().y, 45.0f, 2.0f);
    // Stopping leaves the object at the angle it has reached; it neither finishes the loop nor
    // goes back.
    rotator.SetActiveRotation(false);
    const float stopped = rotator.transform().EulerAngles().y;
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(rotator.transform().EulerAngles().y, stopped);
    EXPECT_FALSE(rotator.IsRotating());
}

TEST_F(RotatorTest, ChangingDirectionFlipsOrStraightensTheAngleLater) {
    GameFrame::Rotator& rotator = Build(false, Vec3(-10, 90, 0));
    // The last argument is the wait before the new angle and duration are set, and the second a
    // further wait before turning begins. Here the angle flips at 0.2 s and rotation starts at 0.3
    // s, so the checks at about 0.1, 0.25 and 0.4 s fall on either side of both.
    rotator.ChangeDirection(false, 0.1f, 2.0f, 0.2f);
    StepSeconds(0.1f);
    EXPECT_EQ(rotator.RotationAngle(), Vec3(-10, 90, 0));  // not yet: waits 0.2 s first
    StepSeconds(0.15f);
    EXPECT_EQ(rotator.RotationAngle(), Vec3(10, -90, 0));
    EXPECT_FLOAT_EQ(rotator.DurationRotate(), 2.0f);
    EXPECT_FALSE(rotator.IsRotating());
    StepSeconds(0.15f);
    EXPECT_TRUE(rotator.IsRotating());

    // With false the sign of each component is flipped, so (10, -90, 0) returns to (-10, 90, 0).
    rotator.ChangeDirection(false, 0.0f, 1.0f, 0.0f);
    StepFrames(2);
    EXPECT_EQ(rotator.RotationAngle(), Vec3(-10, 90, 0));
    // With true the components are made positive instead, so (-10, 90, 0) becomes (10, 90, 0), and
    // asking twice gives the same result.
    rotator.ChangeDirection(true, 0.0f, 1.0f, 0.0f);
    rotator.ChangeDirection(true, 0.0f, 1.0f, 0.0f);
    StepFrames(3);
    EXPECT_EQ(rotator.RotationAngle(), Vec3(10, 90, 0));
}

class PlayerAnimationControllerTest : public SceneFixture {};

TEST_F(PlayerAnimationControllerTest, SetsTheWalkFlagAndWeighsTheCarryLayer) {
    engine::GameObject& object = scene().CreateObject("Player");
    auto& animator = object.AddComponent<engine::Animator>();
    auto& controller = object.AddComponent<GameFrame::PlayerAnimationController>({animator});

    controller.SetIsMove(true);
    controller.SetIsPickUp(true);
    EXPECT_TRUE(animator.GetBool("IsMove"));
    EXPECT_TRUE(animator.GetBool("IsPickUp"));
    // The carry flag comes with the weight of layer 1, which jumps to 1 or 0 within the call: no
    // frame is stepped in this test.
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 1.0f);

    controller.SetIsPickUp(false);
    EXPECT_FALSE(animator.GetBool("IsPickUp"));
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 0.0f);
}

}  // namespace
