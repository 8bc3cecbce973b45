/*
 * Checks how the arena camera follows an object, tilts toward top-down near the near edge of the
 * battle area, and pauses while its parent object is shifted. The fixture builds the rig at a
 * known place and pitch; a test calls StartFollow, moves the player, steps time and compares
 * position and pitch. The player stands at the origin when the follow starts, so the camera's
 * offset from it is (0, 12, -8).
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "fight/CameraControl/CameraFollow.h"
#include "fight/CameraControl/CameraOffsetControl.h"
#include "fight/FightEvent.h"
#include "fight/Zone/BattleRoyale.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Vec3;
using FightSystem::CameraControl::CameraFollow;
using FightSystem::CameraControl::CameraOffsetControl;

constexpr float kStartAngle = 50.0f;

/// The rig of the arena: the offset object, with the camera as its child, and a followed object.
class FightCameraTest : public testing_support::SceneFixture {
  protected:
    // The start and minimum radius are both 20, so the edge the tilt is measured against stays in
    // place while a test runs. The rig is shown only after both parts are configured, and the
    // start pose is set after that.
    FightCameraTest() {
        FightSystem::BattleRoyale::Authoring area;
        area.fightEvent = fightCounter;
        area.startRadius = 20.0f;
        area.minRadius = 20.0f;
        zone = &scene().CreateObject("Zone").AddComponent<FightSystem::BattleRoyale>(area);
        // The two point at each other, so they are wired while the rig is hidden and wake on show.
        engine::GameObject& rig = scene().CreateObject("CameraOffset");
        rig.SetActive(false);
        engine::GameObject& camera = scene().CreateObject("Camera", &rig);
        offset = &rig.AddComponent<CameraOffsetControl>();
        follow = &camera.AddComponent<CameraFollow>();
        offset->Configure({follow, 0.5f});
        // The first smoothing takes the whole way each frame, so the camera trails at 5 per second.
        follow->Configure({offset, 60.0f, 0.9f});
        rig.SetActive(true);
        follow->SetPosition({0, 12, -8}, engine::math::FromEuler({kStartAngle, 0, 0}));
        follow->SetBattleArea(zone);
        player = &scene().CreateObject("Player");
    }
    Vec3 CameraAt() const { return follow->transform().Position(); }
    // Brings angles above 180 to negative ones, so 350 reads as -10 and a pitch near zero compares
    // without a jump.
    float Pitch() const {
        const float x = follow->transform().EulerAngles().x;
        return x > 180.0f ? x - 360.0f : x;
    }

    std::shared_ptr<FightSystem::FightEvent> fightCounter =
        std::make_shared<FightSystem::FightEvent>();
    // Refers to the object made just above, so the order of the two declarations matters.
    FightSystem::FightEvent& fightEvent = *fightCounter;
    FightSystem::BattleRoyale* zone = nullptr;
    CameraOffsetControl* offset = nullptr;
    CameraFollow* follow = nullptr;
    engine::GameObject* player = nullptr;
};

TEST_F(FightCameraTest, StaysPutUntilItStartsToFollow) {
    // A place that would both move and tilt a following camera, so a follow that began too early
    // would show in either check.
    player->transform().SetPosition({6, 0, -10});
    StepSeconds(1.0f);
    EXPECT_EQ(CameraAt(), Vec3(0, 12, -8));
    EXPECT_NEAR(Pitch(), kStartAngle, 1e-3f);
}

TEST_F(FightCameraTest, KeepsItsAnglesWhileTheObjectIsAwayFromTheNearEdge) {
    follow->StartFollow(*player);
    player->transform().SetPosition({0, 0, 5});
    StepSeconds(4.0f);
    EXPECT_NEAR(Pitch(), kStartAngle, 1e-3f);
    // The offset (0, 12, -8) added to the player's (0, 0, 5) gives (0, 12, -3).
    EXPECT_NEAR(glm::length(CameraAt() - Vec3(0, 12, -3)), 0.0f, 0.05f);  // at its offset
}

TEST_F(FightCameraTest, TiltsHalfwayToTopDownForAnObjectHalfARadiusTowardTheNearEdge) {
    follow->StartFollow(*player);
    player->transform().SetPosition({0, 0, -10});
    StepSeconds(6.0f);
    // The player is 10 toward the near edge of a radius of 20, a share of 0.5, so the pitch is 50
    // + 40 * 0.5 = 70.
    EXPECT_NEAR(Pitch(), kStartAngle + (90.0f - kStartAngle) * 0.5f, 0.05f);
    // The measure drops below zero: the angles keep their last values.
    player->transform().SetPosition({0, 0, 15});
    StepSeconds(3.0f);
    // Read after 3 s, when the camera has settled. The test asks that the pitch then holds still
    // and is not below the start angle; it does not ask for a return to exactly 50.
    const float kept = Pitch();
    StepSeconds(1.0f);
    EXPECT_NEAR(Pitch(), kept, 1e-4f);
    EXPECT_GE(kept, kStartAngle - 1e-3f);
}

TEST_F(FightCameraTest, AShiftPausesTheFollowAndItsReturnResumesItOnlyAtTheEnd) {
    follow->StartFollow(*player);
    StepFrames(2);
    offset->SetOffset({3, 0, 4});
    EXPECT_FALSE(follow->IsActive());
    StepSeconds(0.25f);
    // The shift takes 0.5 s, so at 0.25 s it is about halfway: 1.5 of 3.
    EXPECT_NEAR(offset->transform().LocalPosition().x, 1.5f, 0.1f);
    StepSeconds(0.3f);
    EXPECT_EQ(offset->transform().LocalPosition(), Vec3(3, 0, 4));

    // Taken once the shift is over, so any later movement could come only from the follow.
    const Vec3 shifted = CameraAt();
    player->transform().SetPosition({0, 0, 3});
    StepSeconds(0.5f);
    EXPECT_EQ(CameraAt(), shifted);  // paused

    offset->ToZeroPosition();
    StepSeconds(0.4f);
    // At 0.4 s the return is still under way. The follow comes back once the offset has reached
    // exactly zero, which the checks at 0.55 s confirm.
    EXPECT_FALSE(follow->IsActive());
    StepSeconds(0.15f);
    EXPECT_TRUE(follow->IsActive());
    EXPECT_EQ(offset->transform().LocalPosition(), Vec3(0));
}

}  // namespace
