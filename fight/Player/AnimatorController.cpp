/*
 * Turns movement, casting and crying into animator triggers, with every request going through
 * SetTrigger.
 */
#include "fight/Player/AnimatorController.h"

#include "engine/fx/Animator.h"

void AnimatorController::ResetTriggers() {
    if (engine::Animator* animator = GetAnimator()) {
        for (const char* trigger : {kRun, kIdle, kCry, kCast}) {
            animator->ResetTrigger(trigger);
        }
    }
}

void AnimatorController::SetTrigger(const char* trigger) {
    // Without this, a "Run" the animator has not used yet could still fire after a newer "Cry".
    ResetTriggers();
    if (engine::Animator* animator = GetAnimator()) {
        animator->SetTrigger(trigger);
    }
}

void AnimatorController::SetIsMove(bool isMove) {
    SetTrigger(isMove ? kRun : kIdle);
}

void AnimatorController::PlayCast() {
    SetTrigger(kCast);
}

void AnimatorController::PlayCry() {
    SetTrigger(kCry);
}
