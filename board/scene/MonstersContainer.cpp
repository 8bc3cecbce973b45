/*
 * Keeps the monster objects on the board in step with the saved records. Start makes objects for
 * the records already there, and AddMonster and DeleteMonster follow the events after that. Both
 * ways of making a monster end in Place, which enters the cell and its monster in _monsterMap and
 * marks the cell busy; DeleteMonster undoes both. The map holds at most one entry for a cell, and
 * the busy flag has to change together with it.
 */
#include "board/scene/MonstersContainer.h"

#include <string>

#include "board/save/MonsterFromRecord.h"
#include "board/save/MonstersVM.h"
#include "board/scene/Cells/Point.h"
#include "board/scene/Cells/PointsContainer.h"
#include "catalogue/MonsterAttackType.h"
#include "catalogue/MonsterData.h"
#include "catalogue/MonsterPoolScrObj.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "units/Monster.h"

namespace MergeSystem {

using FightSystem::Monsters::Monster;

void MonstersContainer::Awake() {
    _pointsContainer.Reset(gameObject().GetComponent<Cells::PointsContainer>());
    _monsterMap.clear();
    // Subscribing before Start means that a record added in between gets its object at once;
    // CreateFromSave then finds the cell taken and skips that record.
    _monstersVM.OnMonsterAdded.Add(this, &MonstersContainer::AddMonster);
    _monstersVM.OnMonsterRemoved.Add(this, &MonstersContainer::DeleteMonster);
}

void MonstersContainer::Start() {
    CreateFromSave();
}

void MonstersContainer::OnDestroy() {
    _monstersVM.OnMonsterAdded.Remove(this, &MonstersContainer::AddMonster);
    _monstersVM.OnMonsterRemoved.Remove(this, &MonstersContainer::DeleteMonster);
}

Monster* MonstersContainer::MonsterOn(const Cells::Point& cell) const {
    for (const MonsterMapEntry& entry : _monsterMap) {
        if (entry.point.Get() == &cell) {
            return entry.monster.Get();
        }
    }
    return nullptr;
}

void MonstersContainer::CreateFromSave() {
    const auto& records = _monstersVM.Monsters();
    if (!records) {
        return;  // no save file and nothing added yet
    }
    Cells::PointsContainer* container = _pointsContainer.Get();
    std::size_t offTheBoard = 0;
    // One record at a time, so that every object is known with the record it was made from.
    for (int index = 0; static_cast<std::size_t>(index) < records->size(); ++index) {
        const MonsterSave record = (*records)[static_cast<std::size_t>(index)];
        // The cell is looked up before anything is made: a record off the grid takes no part in
        // the board, and a cell filled before the first frame already shows its monster.
        Cells::Point* cell = nullptr;
        if (!container || !container->TryGetPoint(record.PointPos(), cell)) {
            ++offTheBoard;
            continue;
        }
        Monster* monster = nullptr;
        // A cell that already has an entry is skipped before anything is made, so of two records
        // with the same position the first in the list gets the object. The index has to stay that
        // of the record list, since the view model creates the monster by it.
        if (Find(*cell) != _monsterMap.end() ||
            !_monstersVM.TryCreateMonsterFromSave(scene(), index, _monsterPool, monster)) {
            continue;
        }
        monster->gameObject().SetParent(&cell->gameObject(), true);
        // Set after the parenting, because a local position counts from the current parent: zero
        // puts the monster on the cell's origin.
        monster->transform().SetLocalPosition(engine::Vec3(0));
        Place(*cell, *monster);
    }
    if (offTheBoard > 0) {
        engine::Log::Warning(std::to_string(offTheBoard) +
                             " saved monsters stand on no cell of this board; they stay in the "
                             "save file.");
    }
}

void MonstersContainer::AddMonster(MonsterSave record) {
    Cells::Point* cell = nullptr;
    Cells::PointsContainer* container = _pointsContainer.Get();
    if (!container || !container->TryGetPoint(record.PointPos(), cell)) {
        LogMissingPoint(record.PointPos());
        return;
    }
    // The handlers stay subscribed until OnDestroy, so an event can still arrive when the board or
    // the cell is already marked as destroyed, and a monster made now would be attached to a cell
    // on its way out.
    if (IsTornDown(*cell)) {
        return;  // the record is kept by the model; the next board shows it
    }
    TryCreateMonster(*cell, record);
}

bool MonstersContainer::TryCreateMonster(Cells::Point& cell, const MonsterSave& record) {
    // Checked first so that an unknown type or level is logged with its values. In either failure
    // the map and the busy flag stay as they were.
    if (!CatalogueHasRecord(record, _monsterPool)) {
        engine::Log::Error(std::string("Monster Pool does not have monster of these ") +
                           MonsterAttackTypeName(record.MonsterType()) + " and " +
                           std::to_string(record.Level()));
        return false;
    }
    Monster* monster =
        MonsterFromRecord(scene(), record, _monsterPool, cell.transform().Position());
    if (!monster) {
        return false;
    }
    monster->gameObject().SetParent(&cell.gameObject(), true);
    Place(cell, *monster);
    return true;
}

// Only the object travels. The map and the busy flag keep naming the target cell during the
// flight, so MonsterOn finds the monster there before it lands. If the position has no cell or the
// cell has no monster, nothing happens.
void MonstersContainer::FlyOntoCell(engine::Vec2Int pos, const engine::Vec3& from,
                                    const engine::Vec3& scale, float time) {
    Cells::Point* cell = nullptr;
    Cells::PointsContainer* container = _pointsContainer.Get();
    Monster* monster = nullptr;
    // The order of the checks matters: MonsterOn dereferences the cell, which is set only once
    // TryGetPoint has succeeded.
    if (!container || !container->TryGetPoint(pos, cell) || !(monster = MonsterOn(*cell))) {
        return;
    }
    engine::Transform& flying = monster->transform();
    // In flight the monster hangs under the board's object rather than its cell, so a scale tween
    // on the cell does not carry over to it.
    monster->gameObject().SetParent(&gameObject(), true);
    flying.SetPosition(from);
    flying.SetLocalScale(scale);
    engine::TweenScale(flying, 1.0f, time);
    engine::TweenMove(flying, cell->transform().Position(), time)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete(
            [landing = engine::Ref<Monster>(*monster), onto = engine::Ref<Cells::Point>(*cell)] {
                Monster* landed = landing.Get();
                Cells::Point* target = onto.Get();
                // DeleteMonster or a rebuilt grid can destroy either one during the flight, so the
                // landing takes place only if both are still there.
                if (landed && target) {
                    landed->gameObject().SetParent(&target->gameObject(), true);
                    landed->transform().SetLocalPosition(engine::Vec3(0));
                }
            });
}

void MonstersContainer::DeleteMonster(engine::Vec2Int pos) {
    Cells::Point* cell = nullptr;
    Cells::PointsContainer* container = _pointsContainer.Get();
    if (!container || !container->TryGetPoint(pos, cell)) {
        LogMissingPoint(pos);
        return;
    }
    const auto found = Find(*cell);
    // A cell without an entry has no monster to remove, and its busy flag is left as it is.
    if (found == _monsterMap.end()) {
        return;
    }
    if (Monster* monster = found->monster.Get()) {
        scene().Destroy(monster->gameObject());
    }
    // The entry goes even if its monster object was already gone, so the cell becomes free either
    // way. It is erased after the last use of found, which the erase invalidates.
    _monsterMap.erase(found);
    cell->SetIsBusy(false);
}

void MonstersContainer::Place(Cells::Point& cell, Monster& monster) {
    const auto found = Find(cell);
    if (found != _monsterMap.end()) {
        // Never two objects on one cell: the one standing there goes.
        if (Monster* old = found->monster.Get()) {
            scene().Destroy(old->gameObject());
        }
        _monsterMap.erase(found);
    }
    // Any earlier entry for this cell is gone by now, so the new one is the only match that Find
    // and MonsterOn can meet.
    _monsterMap.push_back(
        MonsterMapEntry{engine::Ref<Cells::Point>(cell), engine::Ref<Monster>(monster)});
    cell.SetIsBusy(true);
}

MonstersContainer::MonsterMapType::iterator MonstersContainer::Find(const Cells::Point& cell) {
    for (auto it = _monsterMap.begin(); it != _monsterMap.end(); ++it) {
        // Cells are compared by address, not by position, so an entry whose Ref is empty matches
        // no cell.
        if (it->point.Get() == &cell) {
            return it;
        }
    }
    return _monsterMap.end();
}

bool MonstersContainer::IsTornDown(const Cells::Point& cell) const {
    return gameObject().IsDestroyed() || cell.gameObject().IsDestroyed();
}

void MonstersContainer::LogMissingPoint(engine::Vec2Int pos) {
    engine::Log::Error("Point Container does not have point with id (" + std::to_string(pos.x) +
                       ", " + std::to_string(pos.y) + ")");
}

}  // namespace MergeSystem
