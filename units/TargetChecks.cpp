#include "units/TargetChecks.h"

#include "engine/core/GameObject.h"
#include "fight/Characters/Character.h"
#include "fight/Monsters/MonstersController.h"
#include "units/Monster.h"

namespace FightSystem::Monsters::target_checks {

std::vector<Monster*> LivingMembers(const Characters::Character& character) {
    std::vector<Monster*> members;
    if (const MonstersController* army = character.MonstersController()) {
        members.reserve(army->ActiveMonsters().size());
        for (const engine::Ref<Monster>& member : army->ActiveMonsters()) {
            if (Monster* monster = member.Get()) {
                members.push_back(monster);
            }
        }
    }
    return members;
}

bool CanBeHit(const Monster* monster) {
    return monster && !monster->IsDeath() && monster->gameObject().ActiveInHierarchy();
}

}  // namespace FightSystem::Monsters::target_checks
