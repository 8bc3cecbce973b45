#pragma once

#include <vector>

namespace FightSystem::Monsters {

class ArmyLeader;
class Monster;

/// What both attack behaviours ask of their targets.
namespace target_checks {

/// The monsters of the character's army an attack may choose from, in the army's order: its
/// living members that are shown, or all living members when none is shown (an army between
/// its lightnings' landings). A hidden member keeps its place in the army but takes no hit.
std::vector<Monster*> Candidates(const ArmyLeader& character);
/// The monster exists, is not dead and is shown: a hit on it may land.
bool CanBeHit(const Monster* monster);

}  // namespace target_checks
}  // namespace FightSystem::Monsters
