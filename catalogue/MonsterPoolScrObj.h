#pragma once

#include <optional>
#include <vector>

#include "catalogue/MonsterAttackType.h"
#include "catalogue/MonsterData.h"
#include "catalogue/MonsterPack.h"

namespace MergeSystem {

/// The monster catalogue: one pack per kind, searched in array order.
class MonsterPoolScrObj {
  public:
    MonsterPoolScrObj() = default;
    explicit MonsterPoolScrObj(std::optional<std::vector<MonsterPack>> monsterPacks)
        : _monsterPacks(std::move(monsterPacks)) {}

    /// The entry of that kind and level. The first pack of the kind that has an entry array
    /// decides, even when a later pack of the same kind is longer. False and null when the
    /// level is outside that array or its entry is missing.
    bool TryGetMonsterData(MonsterAttackType kind, int level, const MonsterData*& data) const;

  private:
    std::optional<std::vector<MonsterPack>> _monsterPacks;
};

}  // namespace MergeSystem
