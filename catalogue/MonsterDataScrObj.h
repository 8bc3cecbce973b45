#pragma once

#include <optional>

#include "catalogue/MonsterData.h"

namespace MergeSystem {

/// The data asset of one catalogue entry. Each monster template refers to its own asset, and
/// the entry's template refers back to that template.
class MonsterDataScrObj {
  public:
    MonsterDataScrObj() = default;
    explicit MonsterDataScrObj(MergeSystem::MonsterData monsterData)
        : _monsterData(std::move(monsterData)) {}

    /// The entry; null when the asset holds none.
    const MergeSystem::MonsterData* MonsterData() const {
        return _monsterData ? &*_monsterData : nullptr;
    }
    void SetMonsterData(MergeSystem::MonsterData monsterData) {
        _monsterData = std::move(monsterData);
    }

  private:
    std::optional<MergeSystem::MonsterData> _monsterData;
};

}  // namespace MergeSystem
