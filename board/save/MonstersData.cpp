#include "board/save/MonstersData.h"

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Services.h"

namespace {

/// Whether the settings file of this data folder was found: then a missing save is no first run.
bool SettingsWereKept() {
    engine::Services* services = engine::Services::Current();
    return services && services->Settings().FoundOnDisk();
}

}  // namespace

std::optional<std::vector<MonsterSave>> MonstersData::MonsterSaves() {
    SavePack pack;
    const SaveLoadResult result = _saveSystem.Load(pack);
    if (!pack.Dropped().empty()) {
        KeepDroppedAside(pack.Dropped());
    }
    _known = result != SaveLoadResult::Missing;
    switch (result) {
        case SaveLoadResult::Missing:
            if (!SettingsWereKept()) {
                return std::nullopt;
            }
            engine::Log::Error("The save file " + FilePath() +
                               " is missing while the settings file is kept; the board starts "
                               "empty, with the coins and the level of the settings.");
            _known = true;
            _pending.clear();
            MarkChanged();
            return std::vector<MonsterSave>();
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
    _pending = pack.Save().value_or(std::vector<MonsterSave>());
    return pack.Save();
}

bool MonstersData::SetMonsterSaves(const std::vector<MonsterSave>& monsterSaves) {
    _pending = monsterSaves;
    _known = true;
    MarkChanged();
    return true;
}

std::optional<engine::StoredFileJournal::Entry> MonstersData::TextToStore() {
    if (!_known) {
        return std::nullopt;
    }
    // A board equal to the file's is not written again (a drag that ended where it began).
    return engine::StoredFileJournal::Entry{&_saveSystem.File(),
                                            SaveSystem<SavePack>::Text(SavePack(_pending))};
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
