#pragma once

namespace FightSystem::Monsters {

/// A place on the board that a monster stands on. A monster that starts under one plays its
/// appearance animation. The board's cells implement it, so the monster needs nothing of the
/// board: the board uses the units, never the other way round.
class IMonsterCell {
  public:
    virtual ~IMonsterCell() = default;
};

}  // namespace FightSystem::Monsters
