/*
 * Relays the effect moment to the monster, or drops it when none is set.
 */
#include "units/MonsterVisual.h"

#include "units/Monster.h"

namespace FightSystem::Monsters {

void MonsterVisual::PlayAttackEffect() {
    if (_monster) {
        _monster->PlayAttackEffect();
    }
}

}  // namespace FightSystem::Monsters
