#pragma once

#include "catalogue/MonsterAttackType.h"
#include "engine/core/Math.h"

/// One monster of the board: its kind, its level and the cell it stands on. A small value,
/// copied freely and never changed after construction. Records have no equality of their own:
/// the board model compares them by position only.
class MonsterSave {
  public:
    /// Kind Ranged, level 0, cell (0, 0): the value a failed lookup hands out.
    MonsterSave() = default;
    MonsterSave(MergeSystem::MonsterAttackType monsterType, int level, engine::Vec2Int pointPos)
        : _monsterType(monsterType), _level(level), _pointPos(pointPos) {}

    MergeSystem::MonsterAttackType MonsterType() const { return _monsterType; }
    /// 0 to 9; the board model keeps it in that range.
    int Level() const { return _level; }
    /// The cell: x is the grid's first index, y holds the grid's second index (z).
    engine::Vec2Int PointPos() const { return _pointPos; }

  private:
    MergeSystem::MonsterAttackType _monsterType = MergeSystem::MonsterAttackType::Ranged;
    int _level = 0;
    engine::Vec2Int _pointPos{0, 0};
};
