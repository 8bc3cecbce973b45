/*
 * Turns the monster's animation requests into animator triggers through one shared method, which
 * does nothing without an animator.
 */
#include "units/MonsterAnimatorController.h"

namespace FightSystem::Monsters {

void MonsterAnimatorController::Trigger(const char* trigger) {
    if (!_animator) {
        return;
    }
    _animator->ResetTrigger(IDEL_TRIGGER);
    _animator->ResetTrigger(ATTACK_TRIGGER);
    _animator->ResetTrigger(MOVE_TRIGGER);
    _animator->SetTrigger(trigger);
}

}  // namespace FightSystem::Monsters
