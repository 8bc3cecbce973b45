/*
 * Turns joystick input into motion of a rigid body. While enabled it is subscribed to OnInterract,
 * whose flag reaches SetActive and from there starts or stops two independent routines, one for
 * moving and one for turning. Both run the same physics-step loop with a different step method,
 * which reads the joystick and drives the body.
 */
#include "frame/utils/MoveByJoysticController.h"

#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Joystick.h"

namespace GameFrame {
namespace {
constexpr float kRadiansToDegrees = 57.29578f;
}  // namespace

void MoveByJoysticController::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.speed >= 0.0f, "the joystick mover's speed is negative");
    ENGINE_ASSERT(authoring.joystick, "the joystick mover has no joystick");
    ENGINE_ASSERT(authoring.rigidbody, "the joystick mover has no rigid body");
    _speed = authoring.speed;
    _joystick = authoring.joystick;
    _rigidbody = authoring.rigidbody;
}

void MoveByJoysticController::OnEnable() {
    if (engine::ui::Joystick* joystick = _joystick.Get()) {
        joystick->OnInterract.Add(this, &MoveByJoysticController::SetActive);
    }
}

void MoveByJoysticController::OnDisable() {
    if (engine::ui::Joystick* joystick = _joystick.Get()) {
        joystick->OnInterract.Remove(this, &MoveByJoysticController::SetActive);
    }
}

void MoveByJoysticController::SetActive(bool isActive) {
    if (_isMove) {
        SetActiveMove(isActive);
    }
    if (_isRotation) {
        SetActiveRotation(isActive);
    }
}

void MoveByJoysticController::SetActiveMove(bool isActive) {
    // Stopping first keeps a second true, with no false in between, from overwriting the handle of
    // a running routine and leaving two of them moving the body.
    StopRoutine(_moveRoutine);
    _moveRoutine = isActive ? StartRoutine(MoveRoutine()) : engine::RoutineHandle{};
}

void MoveByJoysticController::SetActiveRotation(bool isActive) {
    StopRoutine(_rotationRoutine);
    _rotationRoutine = isActive ? StartRoutine(RotationRoutine()) : engine::RoutineHandle{};
}

engine::Routine MoveByJoysticController::MoveRoutine() {
    return EachPhysicsStep(&MoveByJoysticController::MoveStep);
}

engine::Routine MoveByJoysticController::RotationRoutine() {
    return EachPhysicsStep(&MoveByJoysticController::RotationStep);
}

engine::Routine MoveByJoysticController::EachPhysicsStep(Step step) {
    for (;;) {
        // The wait comes first, so the step runs no sooner than the next physics step. Both
        // references are resolved again after it, as either object may have gone meanwhile; the
        // loop then idles instead of ending.
        co_await engine::WaitPhysicsStep();
        engine::ui::Joystick* joystick = _joystick.Get();
        engine::Rigidbody* body = _rigidbody.Get();
        if (joystick != nullptr && body != nullptr) {
            (this->*step)(*joystick, *body);
        }
    }
}

void MoveByJoysticController::MoveStep(const engine::ui::Joystick& joystick,
                                       engine::Rigidbody& body) {
    // Vertical deflection maps to world z and horizontal to world x; y stays 0, so the joystick
    // adds no height.
    _direction =
        engine::Vec3(0, 0, 1) * joystick.Vertical() + engine::Vec3(1, 0, 0) * joystick.Horizontal();
    const engine::Vec3 own = transform().Position();
    const float step = Time().DeltaTime();
    // The first second of play eases the movement in.
    const float t = engine::math::Clamp01(Time().Time());
    // With a direction of length 1, speed 4 and a 0.02 s step, the target is 0.08 away. At 0.25 s
    // on the clock t cuts this to 0.02; from 1 s on the full step applies.
    body.MovePosition(glm::mix(own, own + _direction * step * _speed, t));
}

void MoveByJoysticController::RotationStep(const engine::ui::Joystick& joystick,
                                           engine::Rigidbody& body) {
    // Horizontal is the first argument so that 0 degrees faces +z and the angle grows toward +x:
    // full right (1, 0) gives 90, full down (0, -1) gives 180.
    const float heading =
        std::atan2(joystick.Horizontal(), joystick.Vertical()) * kRadiansToDegrees;
    body.MoveRotation(engine::math::FromEuler({0.0f, heading, 0.0f}));
}

}  // namespace GameFrame
