#pragma once

#include <optional>
#include <vector>

#include "catalogue/MonsterAttackType.h"
#include "catalogue/MonsterDataScrObj.h"

namespace MergeSystem {

/// The catalogue's entries of one kind. Index must be equal the Level of the Monster: entry i
/// is the monster of level i. The entry array may be absent, and an entry may be null.
class MonsterPack {
  public:
    using Entries = std::vector<const MonsterDataScrObj*>;

    MonsterPack() = default;
    MonsterPack(MonsterAttackType monsterType, std::optional<Entries> monsterDataScrObjects)
        : _monsterType(monsterType), _monsterDataScrObjects(std::move(monsterDataScrObjects)) {}

    MonsterAttackType MonsterType() const { return _monsterType; }
    const std::optional<Entries>& MonsterDataScrObjects() const { return _monsterDataScrObjects; }

  private:
    MonsterAttackType _monsterType = MonsterAttackType::Ranged;
    std::optional<Entries> _monsterDataScrObjects;
};

}  // namespace MergeSystem
