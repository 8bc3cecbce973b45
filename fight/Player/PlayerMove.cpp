/*
 * Turns the player's body toward the joystick in physics steps, leaving the movement itself to the
 * base class.
 */
#include "fight/Player/PlayerMove.h"

#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/FrameClock.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Joystick.h"

namespace FightSystem::Player {
namespace {

constexpr float kRadiansToDegrees = 57.29578f;

/// The normalised linear interpolation between two rotations, the shorter way round.
engine::Quat Nlerp(const engine::Quat& from, engine::Quat to, float t) {
    // A quaternion and its negative are the same rotation; flipping one when the dot product is
    // negative keeps the blend on the shorter arc.
    if (glm::dot(from, to) < 0.0f) {
        to = -to;
    }
    return glm::normalize(from * (1.0f - t) + to * t);
}

}  // namespace

void PlayerMove::Configure(const Authoring& authoring) {
    ENGINE_ASSERT(authoring.rotationSpeed >= 0.0f, "PlayerMove: negative turn rate");
    MoveByJoysticController::Configure({authoring.speed, authoring.joystick, authoring.rigidbody});
    _rotationSpeed = authoring.rotationSpeed;
}

engine::Routine PlayerMove::RotationRoutine() {
    for (;;) {
        co_await engine::WaitPhysicsStep();
        const engine::ui::Joystick* joystick = GetJoystick();
        engine::Rigidbody* body = GetRigidbody();
        if (joystick == nullptr || body == nullptr) {
            continue;
        }
        // With the horizontal axis first, the angle is measured from forward: (0, 1) gives 0
        // degrees and (1, 0) gives 90.
        const float heading =
            std::atan2(joystick->Horizontal(), joystick->Vertical()) * kRadiansToDegrees;
        const engine::Quat target = engine::math::FromEuler({0.0f, heading, 0.0f});
        // A rate of 10 with a step of 0.02 s covers 0.2 of the remaining turn; the clamp keeps a
        // high rate from overshooting.
        const float t = engine::math::Clamp01(_rotationSpeed * Time().FixedDeltaTime());
        body->MoveRotation(Nlerp(body->Rotation(), target, t));
    }
}

}  // namespace FightSystem::Player
