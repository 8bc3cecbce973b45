/*
 * Finds a catalogue entry by kind and level: a linear search picks the pack, and the level is then
 * the index into its entries.
 */
#include "catalogue/MonsterPoolScrObj.h"

namespace MergeSystem {

bool MonsterPoolScrObj::TryGetMonsterData(MonsterAttackType kind, int level,
                                          const MonsterData*& data) const {
    data = nullptr;
    if (!_monsterPacks) {
        return false;
    }
    for (const MonsterPack& pack : *_monsterPacks) {
        const std::optional<MonsterPack::Entries>& entries = pack.MonsterDataScrObjects();
        if (!entries || pack.MonsterType() != kind) {
            continue;
        }
        // The negative test comes first because the cast would turn -1 into a huge index. With 10
        // entries, level 9 passes and level 10 returns false.
        if (level < 0 || static_cast<std::size_t>(level) >= entries->size()) {
            return false;
        }
        const MonsterDataScrObj* asset = (*entries)[static_cast<std::size_t>(level)];
        data = asset ? asset->MonsterData() : nullptr;
        return data != nullptr;
    }
    return false;
}

}  // namespace MergeSystem
