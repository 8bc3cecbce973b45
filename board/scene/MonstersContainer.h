#pragma once

#include <vector>

#include "board/save/MonsterSave.h"
#include "board/save/MonstersVM.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace FightSystem::Monsters {
class Monster;
}
namespace MergeSystem::Cells {
class Point;
class PointsContainer;
}  // namespace MergeSystem::Cells

namespace MergeSystem {

class MonsterPoolScrObj;

/// Puts the board model on screen: one monster object on each cell that has a record. It
/// restores the board from the records on its first frame and follows the model's additions
/// and removals from then on, also while the board is hidden.
///
/// Invariant: a cell is in the map exactly when it is busy, and then the model holds a record
/// at that cell's position with the object's kind and level.
class MonstersContainer : public engine::Component {
  public:
    /// One occupied cell and the monster standing on it.
    struct MonsterMapEntry {
        engine::Ref<Cells::Point> point;
        engine::Ref<FightSystem::Monsters::Monster> monster;
    };
    /// The occupied cells, in the order their monsters were placed.
    using MonsterMapType = std::vector<MonsterMapEntry>;

    struct Authoring {
        const MonsterPoolScrObj* monsterPool = nullptr;
    };
    void Configure(const Authoring& authoring) {
        ExpectAuthoringBeforeAwake();
        _monsterPool = authoring.monsterPool;
    }

    /// The monster standing on each occupied cell; the switch to the fight takes them as the
    /// player's army.
    const MonsterMapType& MonsterMap() const { return _monsterMap; }
    /// The monster on a cell, or null.
    FightSystem::Monsters::Monster* MonsterOn(const Cells::Point& cell) const;

    /// Puts a new monster object for the record on the cell; false (with a log line) when the
    /// catalogue lacks the record's kind and level.
    bool TryCreateMonster(Cells::Point& cell, const MonsterSave& record);

    /// The monster just put on the cell at pos flies there from a world point and size over
    /// time instead of appearing on it: it hangs from the board, not from the cell, until it
    /// lands, so it does not play its appearance.
    void FlyOntoCell(engine::Vec2Int pos, const engine::Vec3& from, const engine::Vec3& scale,
                     float time);

    /// Handler of the model's additions.
    void AddMonster(MonsterSave record);
    /// Handler of the model's removals.
    void DeleteMonster(engine::Vec2Int pos);
    /// Makes a monster object for every record and puts it on its cell.
    void CreateFromSave();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void Place(Cells::Point& cell, FightSystem::Monsters::Monster& monster);
    MonsterMapType::iterator Find(const Cells::Point& cell);
    /// Whether the board is being torn down (a level unload, quitting): then no object may be
    /// made under its cells.
    bool IsTornDown(const Cells::Point& cell) const;
    static void LogMissingPoint(engine::Vec2Int pos);

    engine::Ref<Cells::PointsContainer> _pointsContainer;
    MonsterMapType _monsterMap;
    const MonsterPoolScrObj* _monsterPool = nullptr;
    /// The view-model lives as long as the process, so the reference cannot dangle.
    MonstersVM& _monstersVM = MonstersVM::Instance();
};

}  // namespace MergeSystem
