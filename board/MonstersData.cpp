#include "board/MonstersData.h"

std::optional<std::vector<MonsterSave>> MonstersData::MonsterSaves() const {
    SavePack pack;
    if (_saveSystem.Load(pack) == SaveLoadResult::Broken) {
        return std::vector<MonsterSave>();
    }
    return pack.Save();
}

bool MonstersData::SetMonsterSaves(const std::vector<MonsterSave>& monsterSaves) {
    return _saveSystem.Save(SavePack(monsterSaves));
}
