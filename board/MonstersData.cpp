#include "board/MonstersData.h"

#include <filesystem>
#include <system_error>

std::optional<std::vector<MonsterSave>> MonstersData::MonsterSaves() const {
    SavePack pack;
    if (_saveSystem.Load(pack) == SaveLoadResult::Broken) {
        // The empty board takes the broken file's place at once: with no file at all the next
        // run would count as a first run and reset the coins. A file that could not be moved
        // aside is left alone, so nothing readable is ever overwritten.
        std::error_code error;
        if (!std::filesystem::exists(_saveSystem.FilePath(), error) && !error) {
            _saveSystem.Save(SavePack(std::vector<MonsterSave>()));
        }
        return std::vector<MonsterSave>();
    }
    return pack.Save();
}

bool MonstersData::SetMonsterSaves(const std::vector<MonsterSave>& monsterSaves) {
    return _saveSystem.Save(SavePack(monsterSaves));
}
