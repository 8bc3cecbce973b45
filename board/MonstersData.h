#pragma once

#include <optional>
#include <vector>

#include "board/MonsterSave.h"
#include "board/SavePack.h"
#include "board/SaveSystem.h"

/// Owner of the monster save file, "Monsters.txt" in the save folder.
class MonstersData {
  public:
    static constexpr const char* SAVE_FILE_NAME = "Monsters";

    /// Creates the store, which creates the save folder when it is missing.
    MonstersData() : _saveSystem(SAVE_FILE_NAME) {}

    /// The records in the file; absent when there is no file (the first run). A broken file is
    /// moved aside and reads as an empty board, which is not a first run; the empty board is
    /// written in its place so that later runs are not first runs either.
    std::optional<std::vector<MonsterSave>> MonsterSaves() const;
    /// Writes the records to the file; false (and a log line) when the write failed.
    bool SetMonsterSaves(const std::vector<MonsterSave>& monsterSaves);

    std::string FilePath() const { return _saveSystem.FilePath(); }

  private:
    SaveSystem<SavePack> _saveSystem;
};
