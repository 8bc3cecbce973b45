#pragma once

#include <optional>
#include <vector>

#include "engine/core/Ref.h"

namespace FightSystem::Monsters {
class Monster;
}

namespace FightSystem::Character {

/// A snapshot of the living monsters of an army.
class MonstersArmy {
  public:
    using MonsterList = std::vector<engine::Ref<Monsters::Monster>>;

    /// Replaces the snapshot with the given list.
    void SetMonsters(const MonsterList& monsters) {
        if (_monsters) {
            _monsters->clear();
        } else {
            _monsters.emplace();
            _monsters->reserve(monsters.size());
        }
        _monsters->insert(_monsters->end(), monsters.begin(), monsters.end());
    }
    /// The snapshot; empty before the first SetMonsters.
    const MonsterList& GetMonsters() const {
        static const MonsterList kNone;
        return _monsters ? *_monsters : kNone;
    }

  private:
    std::optional<MonsterList> _monsters;  ///< Absent until the first SetMonsters.
};

}  // namespace FightSystem::Character
