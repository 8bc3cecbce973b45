#pragma once

#include "engine/core/Ref.h"
#include "frame/utils/MoveByJoysticController.h"

namespace FightSystem::Player {

/// The mover of the player's character in the fight: while the joystick is held it moves the
/// rigid body like the frame's joystick mover (eased in over the first second of play) and turns
/// it toward the joystick direction gradually, by normalised interpolation.
class PlayerMove : public GameFrame::MoveByJoysticController {
  public:
    struct Authoring {
        float speed = 0.0f;                          ///< At full deflection. [world units/s, >= 0]
        float rotationSpeed = 0.0f;                  ///< Rate of the turn. [1/s, >= 0]
        engine::Ref<engine::ui::Joystick> joystick;  ///< Required.
        engine::Ref<engine::Rigidbody> rigidbody;    ///< The body moved. Required.
    };
    void Configure(const Authoring& authoring);

  protected:
    engine::Routine RotationRoutine() override;

  private:
    float _rotationSpeed = 0.0f;
};

}  // namespace FightSystem::Player
