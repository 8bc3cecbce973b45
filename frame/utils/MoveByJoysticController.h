#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Rigidbody;
}
namespace engine::ui {
class Joystick;
}

namespace GameFrame {

/// Moves and turns a rigid body from the on-screen joystick, on physics steps, while a finger
/// is on the joystick.
class MoveByJoysticController : public engine::Component {
  public:
    struct Authoring {
        float speed = 0.0f;                          ///< At full deflection. [world units/s, >= 0]
        engine::Ref<engine::ui::Joystick> joystick;  ///< Required.
        engine::Ref<engine::Rigidbody> rigidbody;    ///< Required.
    };
    /// Movers that author more call it from their own Configure.
    void Configure(const Authoring& authoring);

    /// Run-time switches of the movement and the turning; both on at start.
    bool IsMove() const { return _isMove; }
    void SetIsMove(bool value) { _isMove = value; }
    bool IsRotation() const { return _isRotation; }
    void SetIsRotation(bool value) { _isRotation = value; }

    void OnEnable() override;
    void OnDisable() override;
    /// Starts (true) or stops (false) the movement and the turning that are switched on.
    virtual void SetActive(bool isActive);
    virtual void SetActiveMove(bool isActive);
    virtual void SetActiveRotation(bool isActive);

  protected:
    virtual engine::Routine MoveRoutine();
    virtual engine::Routine RotationRoutine();

    engine::ui::Joystick* GetJoystick() const { return _joystick.Get(); }
    engine::Rigidbody* GetRigidbody() const { return _rigidbody.Get(); }

  private:
    using Step = void (MoveByJoysticController::*)(const engine::ui::Joystick& joystick,
                                                   engine::Rigidbody& body);
    /// Runs step on every physics step while both the joystick and the body are there.
    engine::Routine EachPhysicsStep(Step step);
    void MoveStep(const engine::ui::Joystick& joystick, engine::Rigidbody& body);
    void RotationStep(const engine::ui::Joystick& joystick, engine::Rigidbody& body);

    float _speed = 0.0f;
    bool _isMove = true;
    bool _isRotation = true;
    engine::Ref<engine::ui::Joystick> _joystick;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Vec3 _direction{0.0f};
    engine::RoutineHandle _rotationRoutine;
    engine::RoutineHandle _moveRoutine;
};

}  // namespace GameFrame
