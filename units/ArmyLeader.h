#pragma once

#include <span>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace FightSystem::Monsters {

class Monster;

/// A fighter that leads an army of monsters, as its monsters and the monsters fighting it see
/// it: an object in the world they follow or fight against, its army's living monsters they
/// target, and whether it is the player's character. The fight's characters implement it, so the
/// units need nothing of the fight: the fight uses the units, never the other way round.
class ArmyLeader : public engine::Component {
  public:
    /// The living members of its army, in the order they joined; empty without an army.
    virtual std::span<const engine::Ref<Monster>> ActiveArmyMonsters() const = 0;
    /// True for the player's character: a monster killed while fighting it pays coins.
    virtual bool IsPlayerCharacter() const = 0;

  protected:
    ArmyLeader() = default;
};

}  // namespace FightSystem::Monsters
