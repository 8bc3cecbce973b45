/*
 * Puts one process-wide object between the board and its saved records. For adds and requested
 * removals the model is called first and the callback list is raised afterwards, so a subscriber
 * that looks at the model finds the change already made. A new data folder is not read at once: a
 * flag is set, and the next Instance call has the model reload in place, which keeps references to
 * the object valid.
 */
#include "board/save/MonstersVM.h"

#include "board/save/SaveFolder.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"

MonstersVM* MonstersVM::_instance = nullptr;

MonstersVM::MonstersVM() {
    // The merge rule takes the old record out itself; the view-model announces it, as it
    // announces every removal.
    _monstersModel.OnMonsterReplaced.Add(
        this, "AnnounceReplaced", [this](engine::Vec2Int pos) { OnMonsterRemoved.Raise(pos); });
}

MonstersVM& MonstersVM::Instance() {
    // Never destroyed: a component torn down at the very end of the process may still reach it.
    if (!_instance) {
        _instance = new MonstersVM();
    } else if (_instance->_reloadPending) {
        // Cleared before the reload, so an Instance call made during the reload returns the object
        // instead of starting a second one.
        _instance->_reloadPending = false;
        _instance->_monstersModel.ReloadFromSaveFolder();
    }
    return *_instance;
}

void MonstersVM::ResetForTests() {
    SaveFolder::ResetForTests();
    if (!_instance) {
        return;
    }
    ENGINE_ASSERT(_instance->LiveSubscriberCount() == 0,
                  "MonstersVM::ResetForTests with a board still subscribed: tear the scene down "
                  "before resetting the view-model.");
    _instance->_reloadPending = true;  // the next use reads the data folder of its test
}

void MonstersVM::FollowCurrentDataFolder() {
    if (SaveFolder::MatchesCurrentDataFolder()) {
        return;
    }
    // Returning before the reset leaves the computed folder and the records as they are, so the
    // two stay in agreement.
    if (_instance && _instance->LiveSubscriberCount() > 0) {
        engine::Log::Error(
            "A game started while another game's board stands: the board stays with the data "
            "folder it was read from.");
        return;
    }
    SaveFolder::ResetForTests();
    // With no object yet, forgetting the folder is enough, because the first Instance call builds
    // a model that reads the save itself.
    if (_instance) {
        _instance->_reloadPending = true;
    }
}

std::size_t MonstersVM::LiveSubscriberCount() const {
    // OnMonsterReplaced is left out of the sum: the constructor's own subscription to it is not
    // removed here, so counting it would keep the total above zero and make ResetForTests stop
    // every time an object exists.
    return OnMonsterAdded.LiveCount() + OnMonsterRemoved.LiveCount() +
           _monstersModel.OnMonsterMerged.LiveCount();
}

std::optional<MonsterSave> MonstersVM::RemoveMonsterFromSave(engine::Vec2Int pos) {
    std::optional<MonsterSave> removed = _monstersModel.RemoveMonsterFromSave(pos);
    OnMonsterRemoved.Raise(pos);
    return removed;
}

bool MonstersVM::TryAddMonster(MonsterAttackType kind, int level, engine::Vec2Int pos) {
    if (!_monstersModel.TryAddMonster(kind, level, pos)) {
        return false;
    }
    AnnounceStoredRecord(pos);
    return true;
}

bool MonstersVM::TryAddMonster(const MonsterSave& record) {
    return TryAddMonster(record.MonsterType(), record.Level(), record.PointPos());
}

bool MonstersVM::TryAddMonster(engine::Scene& scene, MonsterAttackType kind, int level,
                               engine::Vec2Int pos, const MonsterPoolScrObj* pool,
                               Monster*& monster) {
    monster = nullptr;
    if (!_monstersModel.TryAddMonster(scene, kind, level, pos, pool, monster)) {
        return false;
    }
    // Announce what is stored: after a merge that is the raised level, not the requested one.
    AnnounceStoredRecord(pos);
    return true;
}

bool MonstersVM::TryAddMonster(engine::Scene& scene, const MonsterSave& record,
                               const MonsterPoolScrObj* pool, Monster*& monster) {
    return TryAddMonster(scene, record.MonsterType(), record.Level(), record.PointPos(), pool,
                         monster);
}

void MonstersVM::AnnounceStoredRecord(engine::Vec2Int pos) {
    MonsterSave stored;
    // Reads the record back instead of building it from the arguments; when pos holds none,
    // nothing is raised.
    if (_monstersModel.GetMonsterSave(pos, stored)) {
        OnMonsterAdded.Raise(stored);
    }
}
