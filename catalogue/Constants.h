#pragma once

namespace FightSystem::General {

/// Tags and settings-store keys shared by the board and the fight.
class Constants {
  public:
    /// The tag of a character's vision sphere; two spheres recognise each other by it.
    static constexpr const char* CHARACTER_TAG = "Character";
    /// Settings-store key of the highest melee level the new-monster panel has shown.
    static constexpr const char* OPENED_MELEE_MONSTER_LEVEL = "OpenedMeleeLevelIndex";
    /// Settings-store key of the highest ranged level the new-monster panel has shown.
    static constexpr const char* OPENED_RANGED_MONSTER_LEVEL = "OpenedRangedLevelIndex";
};

}  // namespace FightSystem::General
