#pragma once

#include "engine/core/Ref.h"
#include "fight/Characters/Character.h"

class AnimatorController;
namespace engine {
class Rigidbody;
}
namespace engine::ui {
class Joystick;
}
namespace GameFrame {
class GameIsFinishedEvent;
}
namespace FightSystem::CameraControl {
class CameraFollow;
}

namespace FightSystem::Player {

/// The player's character, steered with the on-screen joystick. During its fights the joystick
/// is locked and hidden, the camera view shifts to the middle of the fight and its body is
/// kinematic; the death of its army loses the level. A monster that dies while fighting it pays
/// coins to the player.
class PlayerController : public Characters::Character {
  public:
    struct Authoring {
        Characters::Character::Authoring character;
        std::shared_ptr<GameFrame::GameIsFinishedEvent> gameIsFinishedEvent;
        engine::Ref<engine::ui::Joystick> joystick;
        engine::Ref<AnimatorController> playerAnimationController;
        engine::Ref<CameraControl::CameraFollow> cameraFollow;
        engine::Ref<engine::Rigidbody> rigidbody;
    };
    PlayerController() = default;
    void Configure(const Authoring& authoring);

    bool IsPlayerCharacter() const override { return true; }
    void StartFight(Characters::Character* otherCharacter) override;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

  protected:
    void WinFight() override;
    void LoseFight() override;

  private:
    void StopGame(bool isWin);
    /// With true the joystick is released and hidden and the character idles; with false the
    /// joystick shows again.
    void DeactivateMovements(bool isDeActive);
    void HeavyImpact();

    std::shared_ptr<GameFrame::GameIsFinishedEvent> _gameIsFinishedEvent;
    engine::Ref<engine::ui::Joystick> _joystick;
    engine::Ref<AnimatorController> _playerAnimationController;
    engine::Ref<CameraControl::CameraFollow> _cameraFollow;
    engine::Ref<engine::Rigidbody> _rigidbody;
};

}  // namespace FightSystem::Player
