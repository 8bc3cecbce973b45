#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/save/MonsterSave.h"
#include "board/save/SavePack.h"
#include "board/save/SaveSystem.h"
#include "engine/platform/Persistable.h"

/// Owner of the monster save file, "Monsters.txt" in the save folder. Setting the records only
/// marks them changed; the frame loop commits them at the end of the frame (and at quit), with
/// the settings store, so one player action is one commit.
class MonstersData : public engine::Persistable {
  public:
    static constexpr const char* SAVE_FILE_NAME = "Monsters";

    /// Creates the store, which creates the save folder when it is missing.
    MonstersData() : _saveSystem(SAVE_FILE_NAME) {}

    /// The records in the file; absent on a first run (no file, and no settings file either: a
    /// missing save beside kept settings is an empty board, not a new game). Records that
    /// cannot stand on the board are kept aside in "Monsters.dropped.txt" first. A broken file
    /// is kept aside and its last good copy read instead; when that is broken too the board is
    /// empty, which is not a first run, and the empty board is written at once so that later
    /// runs are not first runs either.
    std::optional<std::vector<MonsterSave>> MonsterSaves();
    /// Takes the records to write at the end of the frame; true.
    bool SetMonsterSaves(const std::vector<MonsterSave>& monsterSaves);

    std::string FilePath() const { return _saveSystem.FilePath(); }
    /// How many times the file was written.
    int WriteCount() const { return _saveSystem.WriteCount(); }

  protected:
    std::optional<engine::StoredFileJournal::Entry> TextToStore() override;

  private:
    void KeepDroppedAside(const std::vector<engine::Json>& dropped);

    SaveSystem<SavePack> _saveSystem;
    std::vector<MonsterSave> _pending;
    /// Whether there is a board to keep: one was read or set (not before a first run's board).
    bool _known = false;
};
