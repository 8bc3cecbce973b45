#pragma once

#include <vector>

namespace FightSystem::Characters {
class Character;
}

namespace FightSystem::Monsters {

class Monster;

/// What both attack behaviours ask of their targets.
namespace target_checks {

/// The living members of the character's army, in the army's order.
std::vector<Monster*> LivingMembers(const Characters::Character& character);
/// The monster exists, is not dead and is shown: a hit on it may land.
bool CanBeHit(const Monster* monster);

}  // namespace target_checks
}  // namespace FightSystem::Monsters
