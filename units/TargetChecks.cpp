/*
 * Gathers an army's monsters for an attack to choose from and tests whether one can be hit, both
 * by active state.
 */
#include "units/TargetChecks.h"

#include "engine/core/GameObject.h"
#include "units/ArmyLeader.h"
#include "units/Monster.h"

namespace FightSystem::Monsters::target_checks {

std::vector<Monster*> Candidates(const ArmyLeader& character) {
    std::vector<Monster*> living;
    std::vector<Monster*> shown;
    for (const engine::Ref<Monster>& member : character.ActiveArmyMonsters()) {
        if (Monster* monster = member.Get()) {
            living.push_back(monster);
            if (monster->gameObject().ActiveInHierarchy()) {
                shown.push_back(monster);
            }
        }
    }
    // With none of three members active, all three are returned, yet CanBeHit refuses each while
    // inactive.
    return shown.empty() ? living : shown;
}

bool CanBeHit(const Monster* monster) {
    // The null test comes first because the others dereference the pointer.
    return monster && !monster->IsDeath() && monster->gameObject().ActiveInHierarchy();
}

}  // namespace FightSystem::Monsters::target_checks
