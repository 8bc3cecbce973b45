/*
 * Gives the game one shared board view-model, made on first use, which passes adds and removals to
 * the records model and then raises events about them. The model is changed first, so handlers
 * find the board already in its new state. The TryAddMonster forms that take a record only unpack
 * it; the forms with kind, level and position do the add and the announcing.
 */
#include "board/MonstersVM.h"

#include "board/SaveFolder.h"

std::unique_ptr<MonstersVM> MonstersVM::_instance;

MonstersVM::MonstersVM() : _monstersModel(*this) {}

MonstersVM& MonstersVM::Instance() {
    if (!_instance) {
        _instance.reset(new MonstersVM());
    }
    return *_instance;
}

// References handed out by Instance before this call are dead after it; the next Instance call
// builds a new object.
void MonstersVM::ResetForTests() {
    _instance.reset();
    SaveFolder::ResetForTests();
}

std::optional<MonsterSave> MonstersVM::RemoveMonsterFromSave(engine::Vec2Int pos) {
    std::optional<MonsterSave> removed = _monstersModel.RemoveMonsterFromSave(pos);
    // Raised even when pos held no record, so handlers must cope with a cell that was already
    // empty.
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
    if (_monstersModel.GetMonsterSave(pos, stored)) {
        OnMonsterAdded.Raise(stored);
    }
}
