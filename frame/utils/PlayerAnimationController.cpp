/*
 * Passes the walking and carrying states on to the animator and keeps no copy: a call made while
 * the animator is gone has no effect and is not repeated later.
 */
#include "frame/utils/PlayerAnimationController.h"

#include "engine/core/Assert.h"
#include "engine/fx/Animator.h"

namespace GameFrame {
namespace {
constexpr int kCarryLayer = 1;
}  // namespace

void PlayerAnimationController::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.animator, "the animation controller has no animator");
    _animator = authoring.animator;
}

void PlayerAnimationController::SetIsMove(bool isMove) {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetBool(_isMoveParam, isMove);
    }
}

void PlayerAnimationController::SetIsPickUp(bool isPickUp) {
    if (engine::Animator* animator = _animator.Get()) {
        // The weight jumps between 0 and 1 with no steps between.
        animator->SetLayerWeight(kCarryLayer, isPickUp ? 1.0f : 0.0f);
        animator->SetBool(_isPickUpParam, isPickUp);
    }
}

}  // namespace GameFrame
