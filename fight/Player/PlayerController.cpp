/*
 * Adds the joystick, camera, physics body and haptics to the base character's fight steps.
 * StartFight takes control away and WinFight gives it back, while LoseFight raises the
 * game-finished event, to which OnEnable subscribes StopGame. The fight overrides run the
 * Character step first, then their own.
 */
#include "fight/Player/PlayerController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Joystick.h"
#include "fight/CameraControl/CameraFollow.h"
#include "fight/CameraControl/CameraOffsetControl.h"
#include "fight/Player/AnimatorController.h"
#include "frame/events/GameIsFinishedEvent.h"
#include "frame/sound/HapticFeedback.h"

namespace FightSystem::Player {

void PlayerController::Configure(const Authoring& authoring) {
    Character::Configure(authoring.character);
    _gameIsFinishedEvent = authoring.gameIsFinishedEvent;
    _joystick = authoring.joystick;
    _playerAnimationController = authoring.playerAnimationController;
    _cameraFollow = authoring.cameraFollow;
    _rigidbody = authoring.rigidbody;
}

void PlayerController::OnEnable() {
    if (_gameIsFinishedEvent != nullptr) {
        _gameIsFinishedEvent->OnGameFinished.Add(this, &PlayerController::StopGame);
    }
    engine::ui::Joystick* joystick = _joystick.Get();
    AnimatorController* animation = _playerAnimationController.Get();
    if (joystick != nullptr && animation != nullptr) {
        // The joystick drives the animation directly, so changes between running and idling don't
        // pass through this class. OnDisable must remove the same pair.
        joystick->OnInterract.Add(animation, &AnimatorController::SetIsMove);
    }
}

void PlayerController::OnDisable() {
    Character::OnDisable();
    if (_gameIsFinishedEvent != nullptr) {
        _gameIsFinishedEvent->OnGameFinished.Remove(this, &PlayerController::StopGame);
    }
    engine::ui::Joystick* joystick = _joystick.Get();
    AnimatorController* animation = _playerAnimationController.Get();
    if (joystick != nullptr && animation != nullptr) {
        joystick->OnInterract.Remove(animation, &AnimatorController::SetIsMove);
    }
}

void PlayerController::Start() {
    Character::Start();
    if (CameraControl::CameraFollow* follow = _cameraFollow.Get()) {
        follow->StartFollow(gameObject());
    }
    // The argument is inverted: false enables movement, so the joystick is showing from the start.
    DeactivateMovements(false);
}

void PlayerController::StartFight(Characters::Character* otherCharacter) {
    Character::StartFight(otherCharacter);
    DeactivateMovements(true);
    CameraControl::CameraFollow* follow = _cameraFollow.Get();
    CameraControl::CameraOffsetControl* offset =
        follow ? follow->GetCameraOffsetControl() : nullptr;
    if (offset != nullptr && otherCharacter != nullptr) {
        const engine::Vec3 own = transform().Position();
        // Half the gap puts the view midway between the two: with the player at x = 2 and the
        // opponent at x = 6 the offset is 2, and the middle is x = 4. Without an opponent the
        // offset is left as it was.
        offset->SetOffset((otherCharacter->transform().Position() - own) * 0.5f);
    }
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->SetIsKinematic(true);
    }
    if (AnimatorController* animation = _playerAnimationController.Get()) {
        // Must come after DeactivateMovements, which triggers "Idle"; each trigger clears the
        // others, so the reverse order would lose the cast.
        animation->PlayCast();
    }
    HeavyImpact();
}

// Undoes the changes of StartFight: the joystick returns, the camera offset goes back to zero and
// the body is no longer kinematic.
void PlayerController::WinFight() {
    Character::WinFight();
    DeactivateMovements(false);
    CameraControl::CameraFollow* follow = _cameraFollow.Get();
    if (CameraControl::CameraOffsetControl* offset =
            follow ? follow->GetCameraOffsetControl() : nullptr) {
        offset->ToZeroPosition();
    }
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->SetIsKinematic(false);
    }
    HeavyImpact();
}

void PlayerController::LoseFight() {
    Character::LoseFight();
    if (AnimatorController* animation = _playerAnimationController.Get()) {
        animation->PlayCry();
    }
    if (_gameIsFinishedEvent != nullptr) {
        // False reports a lost level. Unlike WinFight, nothing in this method restores the
        // joystick, the camera offset or the body.
        _gameIsFinishedEvent->Raise(false);
    }
    HeavyImpact();
}

// A win and a loss lock the controls alike, so the result is ignored.
void PlayerController::StopGame(bool /*isWin*/) {
    DeactivateMovements(true);
}

void PlayerController::DeactivateMovements(bool isDeActive) {
    engine::ui::Joystick* joystick = _joystick.Get();
    if (!isDeActive) {
        if (joystick != nullptr) {
            joystick->gameObject().SetActive(true);
        }
        return;
    }
    if (joystick != nullptr) {
        // The stick is released before its object is switched off, so hiding it doesn't leave it
        // held.
        joystick->Deactivate();
        joystick->gameObject().SetActive(false);
    }
    if (AnimatorController* animation = _playerAnimationController.Get()) {
        animation->SetIsMove(false);
    }
}

void PlayerController::HeavyImpact() {
    scene().Service<GameFrame::HapticFeedback>().HeavyImpact();
}

}  // namespace FightSystem::Player
