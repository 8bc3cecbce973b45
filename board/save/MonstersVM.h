#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "board/save/MonstersModel.h"
#include "engine/core/CallbackList.h"

/// The board's view-model: the one process-wide object in front of the board model. Created on
/// first use and never replaced nor destroyed before the process ends, so the components that
/// keep a reference to it (or to its model) can never hold a dangling one; level reloads keep it
/// and its records. It announces every removal request and every successful add.
class MonstersVM {
  public:
    using Monster = MonstersModel::Monster;
    using MonsterPoolScrObj = MonstersModel::MonsterPoolScrObj;
    using MonsterAttackType = MonstersModel::MonsterAttackType;

    MonstersVM(const MonstersVM&) = delete;
    MonstersVM& operator=(const MonstersVM&) = delete;

    /// The view-model; the first call creates it, and its model reads the save file.
    static MonstersVM& Instance();
    /// Forgets the computed save folder; the next Instance has the model read the data folder
    /// of that moment afresh, in place. For tests only, and only once every board is torn down: a
    /// component still subscribed to the view-model or its model stops the program (ENGINE_ASSERT),
    /// where going on would leave it reading the records of another test.
    static void ResetForTests();
    /// A game starts on the data folder of the services made current: when the records were
    /// read from another folder (a game made after another in the same process), the save
    /// folder and the records follow the new one, so the new game neither shows nor writes over
    /// the other's board. While a board of the other game still stands (two games at once)
    /// they stay, and an error is logged.
    static void FollowCurrentDataFolder();

    MonstersModel& MonsterModel() { return _monstersModel; }
    /// The model's array itself, not a copy.
    const std::optional<std::vector<MonsterSave>>& Monsters() const {
        return _monstersModel.Monsters();
    }

    bool GetMonsterSave(engine::Vec2Int pos, MonsterSave& record) const {
        return _monstersModel.GetMonsterSave(pos, record);
    }
    bool CheckMonsterByPos(engine::Vec2Int pos, int& index) const {
        return _monstersModel.CheckMonsterByPos(pos, index);
    }
    /// Takes the record at pos out, then raises OnMonsterRemoved(pos) whether or not one was
    /// there.
    std::optional<MonsterSave> RemoveMonsterFromSave(engine::Vec2Int pos);
    /// The monster in the player's hand stays in the save file; see MonstersModel.
    void HoldMonster(const MonsterSave& record, int index) {
        _monstersModel.HoldMonster(record, index);
    }
    void ReleaseMonster() { _monstersModel.ReleaseMonster(); }

    /// The add the board uses: the model's add and merge rule, then OnMonsterAdded with the
    /// record now stored at pos (after a merge it carries the raised level).
    bool TryAddMonster(MonsterAttackType kind, int level, engine::Vec2Int pos);
    bool TryAddMonster(const MonsterSave& record);
    /// The model's add and create; on success OnMonsterAdded with the record stored at pos.
    bool TryAddMonster(engine::Scene& scene, MonsterAttackType kind, int level, engine::Vec2Int pos,
                       const MonsterPoolScrObj* pool, Monster*& monster);
    bool TryAddMonster(engine::Scene& scene, const MonsterSave& record,
                       const MonsterPoolScrObj* pool, Monster*& monster);

    bool TryCreateMonstersFromSave(engine::Scene& scene, const MonsterPoolScrObj* pool,
                                   std::vector<Monster*>& monsters) const {
        return _monstersModel.TryCreateMonstersFromSave(scene, pool, monsters);
    }
    bool TryCreateMonstersFromSave(const MonsterPoolScrObj* pool) const {
        return _monstersModel.TryCreateMonstersFromSave(pool);
    }
    bool TryCreateMonsterFromSave(engine::Scene& scene, int index, const MonsterPoolScrObj* pool,
                                  Monster*& monster) const {
        return _monstersModel.TryCreateMonsterFromSave(scene, index, pool, monster);
    }

    /// Raised by every removal request, with the requested position.
    engine::CallbackList<engine::Vec2Int> OnMonsterRemoved;
    /// Raised after a successful add, with the stored record.
    engine::CallbackList<MonsterSave> OnMonsterAdded;

  private:
    MonstersVM();
    void AnnounceStoredRecord(engine::Vec2Int pos);
    /// How many live subscribers the view-model's and the model's lists still hold.
    std::size_t LiveSubscriberCount() const;

    static MonstersVM* _instance;
    MonstersModel _monstersModel;
    /// The next Instance reads the save of the data folder of that moment.
    bool _reloadPending = false;
};
