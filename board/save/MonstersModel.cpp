/*
 * Keeps the board's records in memory, applies the add and merge rule and passes each change on to
 * the save store. Adding and deleting build a new array, put it in place and end in Write, which
 * adds the monster in hand before handing the list over. Lookups go by position and take the first
 * match. Objects are made from records already in the array, so the scene forms store first and
 * create second.
 */
#include "board/save/MonstersModel.h"

#include <algorithm>

#include "board/save/MonsterFromRecord.h"

MonstersModel::MonstersModel() {
    ReloadFromSaveFolder();
}

void MonstersModel::ReloadFromSaveFolder() {
    _monstersData.reset();  // leaves the list of files written at the end of the frame first
    _monstersData.emplace();
    _inHand.reset();
    _monsters = _monstersData->MonsterSaves();
}

// The index is the record's place before it leaves the array. Holding and removing belong in the
// same frame: with only the first done, the list handed over has the monster twice.
void MonstersModel::HoldMonster(const MonsterSave& record, int index) {
    _inHand = record;
    _inHandIndex = static_cast<std::size_t>(std::max(index, 0));
    Write();
}

// Call this once the record is back in the array or merged; released earlier, the monster is
// missing from the list handed over.
void MonstersModel::ReleaseMonster() {
    if (_inHand) {
        _inHand.reset();
        Write();
    }
}

bool MonstersModel::CheckMonsterByPos(engine::Vec2Int pos, int& index) const {
    index = 0;
    if (!_monsters) {
        return false;
    }
    for (std::size_t i = 0; i < _monsters->size(); ++i) {
        if ((*_monsters)[i].PointPos() == pos) {
            index = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

bool MonstersModel::GetMonsterSave(engine::Vec2Int pos, MonsterSave& record) const {
    record = MonsterSave();
    int index = 0;
    if (!CheckMonsterByPos(pos, index)) {
        return false;
    }
    record = (*_monsters)[static_cast<std::size_t>(index)];
    return true;
}

std::optional<MonsterSave> MonstersModel::RemoveMonsterFromSave(engine::Vec2Int pos) {
    int index = 0;
    if (!CheckMonsterByPos(pos, index)) {
        return std::nullopt;
    }
    // Copied out before Delete, which replaces the array the record lives in.
    const MonsterSave removed = (*_monsters)[static_cast<std::size_t>(index)];
    Delete(index);
    return removed;
}

MonstersModel::AddOutcome MonstersModel::OutcomeOfAdd(MonsterAttackType kind, int level,
                                                      engine::Vec2Int pos) const {
    MonsterSave old;
    if (!GetMonsterSave(pos, old)) {
        return AddOutcome::Added;
    }
    // Two monsters of level 8 still merge, into level 9; two of level 9 are refused because 9 is
    // above the limit of 8. A free position accepts whatever level it is given.
    if (kind != old.MonsterType() || level > kHighestMergeableLevel || level != old.Level()) {
        return AddOutcome::Refused;
    }
    return AddOutcome::Merged;
}

bool MonstersModel::TryAddMonster(MonsterAttackType kind, int level, engine::Vec2Int pos) {
    const AddOutcome outcome = OutcomeOfAdd(kind, level, pos);
    if (outcome == AddOutcome::Added) {
        AddMonster(MonsterSave(kind, level, pos));
        return true;
    }
    if (outcome == AddOutcome::Refused) {
        return false;
    }
    const MonsterSave merged(kind, level + 1, pos);
    // The old record goes first, so the position never holds two records and OnMonsterReplaced
    // handlers find it free. The merged record moves to the end of the array, wherever the old one
    // stood.
    RemoveMonsterFromSave(pos);
    OnMonsterReplaced.Raise(pos);
    AddMonster(merged);
    OnMonsterMerged.Raise(merged);
    return true;
}

bool MonstersModel::TryAddMonster(engine::Scene& scene, MonsterAttackType kind, int level,
                                  engine::Vec2Int pos, const MonsterPoolScrObj* pool,
                                  Monster*& monster) {
    monster = nullptr;
    if (!TryAddMonster(kind, level, pos)) {
        return false;
    }
    // Both an add and a merge append, so the new record is the last one. Handlers of the merge
    // events must not append records of their own, or this index would point at theirs.
    const int last = static_cast<int>(_monsters->size()) - 1;
    if (!TryCreateMonsterFromSave(scene, last, pool, monster)) {
        RemoveMonsterFromSave(pos);
    }
    return monster != nullptr;
}

bool MonstersModel::TryCreateMonsterFromSave(engine::Scene& scene, int index,
                                             const MonsterPoolScrObj* pool,
                                             Monster*& monster) const {
    monster = nullptr;
    if (!_monsters || index < 0 || static_cast<std::size_t>(index) >= _monsters->size()) {
        return false;
    }
    monster = MonsterFromRecord(scene, (*_monsters)[static_cast<std::size_t>(index)], pool,
                                engine::Vec3(0));
    return monster != nullptr;
}

// Records that yield no object are skipped, so the list can be shorter than the array and its
// indices need not match the record indices.
bool MonstersModel::TryCreateMonstersFromSave(engine::Scene& scene, const MonsterPoolScrObj* pool,
                                              std::vector<Monster*>& monsters) const {
    monsters.clear();
    if (!_monsters) {
        return false;
    }
    // The size is read on every pass: a copy's creation hooks run inside this loop.
    for (int index = 0; static_cast<std::size_t>(index) < _monsters->size(); ++index) {
        Monster* monster = nullptr;
        if (TryCreateMonsterFromSave(scene, index, pool, monster)) {
            monsters.push_back(monster);
        }
    }
    return true;
}

bool MonstersModel::TryCreateMonstersFromSave(const MonsterPoolScrObj* /*pool*/) const {
    return _monsters.has_value();
}

// The first add on a first run creates the array here; until then it is absent.
void MonstersModel::AddMonster(const MonsterSave& record) {
    std::vector<MonsterSave> next = _monsters.value_or(std::vector<MonsterSave>());
    next.push_back(record);
    _monsters = std::move(next);
    Write();
}

// The order of the remaining records is kept: deleting index 1 of A, B, C leaves A, C. Deleting
// the last record leaves an empty array, not an absent one, so the board does not look like a
// first run.
void MonstersModel::Delete(int index) {
    if (!_monsters) {
        return;
    }
    std::vector<MonsterSave> next;
    next.reserve(_monsters->size());
    for (std::size_t i = 0; i < _monsters->size(); ++i) {
        if (static_cast<int>(i) != index) {
            next.push_back((*_monsters)[i]);
        }
    }
    _monsters = std::move(next);
    Write();
}

void MonstersModel::Write() {
    std::vector<MonsterSave> owned = _monsters.value_or(std::vector<MonsterSave>());
    if (_inHand) {
        // Back at its old place, so a drag that ends where it began leaves the file as it was.
        const std::size_t at = std::min(_inHandIndex, owned.size());
        owned.insert(owned.begin() + static_cast<std::ptrdiff_t>(at), *_inHand);
    }
    _monstersData->SetMonsterSaves(owned);
}
