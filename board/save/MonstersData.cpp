#include "board/save/MonstersData.h"

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"

std::optional<std::vector<MonsterSave>> MonstersData::MonsterSaves() {
    SavePack pack;
    const SaveLoadResult result = _saveSystem.Load(pack);
    if (!pack.Dropped().empty()) {
        KeepDroppedAside(pack.Dropped());
    }
    switch (result) {
        case SaveLoadResult::Missing:
            return std::nullopt;
        case SaveLoadResult::Broken:
            // With no file at all the next run would count as a first run and reset the coins.
            _pending.clear();
            PersistNow();
            return std::vector<MonsterSave>();
        case SaveLoadResult::Restored:
            _pending = pack.Save().value_or(std::vector<MonsterSave>());
            MarkChanged();  // the file itself is gone or kept aside: write it again
            return pack.Save();
        case SaveLoadResult::Loaded:
            break;
    }
    if (pack.Dropped().empty()) {
        _onDisk = SaveSystem<SavePack>::Text(pack);
    }
    _pending = pack.Save().value_or(std::vector<MonsterSave>());
    return pack.Save();
}

bool MonstersData::SetMonsterSaves(const std::vector<MonsterSave>& monsterSaves) {
    _pending = monsterSaves;
    MarkChanged();
    return true;
}

bool MonstersData::Persist() {
    const SavePack pack(_pending);
    std::string text = SaveSystem<SavePack>::Text(pack);
    if (text == _onDisk) {
        return true;  // a drag that ended where it began changes nothing on disk
    }
    if (!_saveSystem.Save(pack)) {
        return false;
    }
    _onDisk = std::move(text);
    return true;
}

void MonstersData::KeepDroppedAside(const std::vector<engine::Json>& dropped) {
    std::string error;
    const std::filesystem::path kept = engine::FileSystem::CreateBeside(
        FilePath(), "dropped", SavePack::DroppedText(dropped), error);
    if (kept.empty()) {
        engine::Log::Error("Cannot keep the " + std::to_string(dropped.size()) +
                           " monster save records that cannot stand on the board aside (" + error +
                           "); the next save leaves them out.");
        return;
    }
    MarkChanged();  // the file is written without them at the end of the first frame
    engine::Log::Warning(
        std::to_string(dropped.size()) +
        " monster save records that cannot stand on the board were kept aside in " + kept.string() +
        "; the next save leaves them out.");
}
