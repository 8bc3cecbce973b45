#pragma once

#include <optional>
#include <vector>

#include "board/save/MonsterSave.h"
#include "board/save/MonstersData.h"
#include "catalogue/MonsterAttackType.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Math.h"

namespace engine {
class Scene;
}
namespace FightSystem::Monsters {
class Monster;
}
namespace MergeSystem {
class MonsterPoolScrObj;
}

/// The board's records and the merge rule. It stores positions and never checks them against
/// the grid. Every change of the array is handed to the save file, which writes it at the end of
/// the frame. A monster the player holds in hand has left the array but not the file: what is on
/// disk is every monster the player owns, at every moment.
class MonstersModel {
  public:
    using Monster = FightSystem::Monsters::Monster;
    using MonsterPoolScrObj = MergeSystem::MonsterPoolScrObj;
    using MonsterAttackType = MergeSystem::MonsterAttackType;

    /// Reads the save file once.
    MonstersModel();
    MonstersModel(const MonstersModel&) = delete;
    MonstersModel& operator=(const MonstersModel&) = delete;

    /// The records in insertion order; absent only when no save file existed and nothing was
    /// added yet.
    const std::optional<std::vector<MonsterSave>>& Monsters() const { return _monsters; }

    /// The index of the first record at pos (0 when there is none).
    bool CheckMonsterByPos(engine::Vec2Int pos, int& index) const;
    /// A copy of the record at pos; the default record when there is none.
    bool GetMonsterSave(engine::Vec2Int pos, MonsterSave& record) const;
    /// Takes the record at pos out and returns it; nothing (and no write) when pos is free.
    /// Announces nothing itself.
    std::optional<MonsterSave> RemoveMonsterFromSave(engine::Vec2Int pos);

    /// What the add and merge rule would make of an add, without making it.
    enum class AddOutcome { Added, Merged, Refused };
    AddOutcome OutcomeOfAdd(MonsterAttackType kind, int level, engine::Vec2Int pos) const;

    /// The add and merge rule: a free position takes the record; a record of the same kind and
    /// level below 9 is replaced by one of the next level (taken out, OnMonsterReplaced, the
    /// merged record appended, OnMonsterMerged); anything else is refused.
    bool TryAddMonster(MonsterAttackType kind, int level, engine::Vec2Int pos);
    /// The add and merge rule, then a monster object for the record just appended. When no
    /// object can be made the record is taken out again, without an announcement.
    bool TryAddMonster(engine::Scene& scene, MonsterAttackType kind, int level, engine::Vec2Int pos,
                       const MonsterPoolScrObj* pool, Monster*& monster);

    /// A monster object for the record at index: a copy of its catalogue template at the world
    /// origin, turned 180 degrees about the vertical axis, without a parent, initialised with
    /// the record's level and kind. False when the index or the catalogue entry is missing.
    bool TryCreateMonsterFromSave(engine::Scene& scene, int index, const MonsterPoolScrObj* pool,
                                  Monster*& monster) const;
    /// Objects for every record that yields one, in array order; false only without an array.
    bool TryCreateMonstersFromSave(engine::Scene& scene, const MonsterPoolScrObj* pool,
                                   std::vector<Monster*>& monsters) const;
    /// Whether there is an array (even an empty one).
    bool TryCreateMonstersFromSave(const MonsterPoolScrObj* pool) const;

    /// The monster in the player's hand: its record leaves the array (the drag removes it), but
    /// stays in the save file at the place index had in the array until ReleaseMonster.
    void HoldMonster(const MonsterSave& record, int index);
    /// The monster in hand is back in the array, or merged: the file follows the array again.
    void ReleaseMonster();
    const std::optional<MonsterSave>& MonsterInHand() const { return _inHand; }

    /// How many times the save file was written.
    int SaveWriteCount() const { return _monstersData->WriteCount(); }
    /// Reads the save file of the save folder again, as a new process would, dropping the
    /// monster in hand and changes not yet written: for a new game, once the last one's board
    /// was torn down and written, and for tests.
    void ReloadFromSaveFolder();

    /// Raised in a merge once the old record at the position is taken out, before the merged
    /// one is appended: the view-model announces it as a removal.
    engine::CallbackList<engine::Vec2Int> OnMonsterReplaced;
    /// Raised after a merge with the merged record.
    engine::CallbackList<MonsterSave> OnMonsterMerged;

  private:
    static constexpr int kHighestMergeableLevel = 8;

    /// Appends a record and writes the array.
    void AddMonster(const MonsterSave& record);
    /// Takes out the record at index (the later ones move down) and writes the array.
    void Delete(int index);
    /// Hands the records with the monster in hand to the save file.
    void Write();

    std::optional<std::vector<MonsterSave>> _monsters;
    std::optional<MonstersData> _monstersData;
    std::optional<MonsterSave> _inHand;
    std::size_t _inHandIndex = 0;
};
