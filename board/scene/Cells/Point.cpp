/*
 * Links a cell to its neighbours and plays its effects. Each cell hears every merge the model
 * reports and answers only to its own position. Initialize has to run once the marker is in place,
 * because the effects are looked up there and nowhere else.
 */
#include "board/scene/Cells/Point.h"

#include "board/save/MonstersVM.h"
#include "board/scene/Cells/Mark.h"
#include "engine/core/GameObject.h"

namespace MergeSystem::Cells {

void Point::Initialize(Point* forward, Point* back, Point* right, Point* left, int x, int z) {
    _forwardPoint = forward;
    _backPoint = back;
    _rightPoint = right;
    _leftPoint = left;
    _x = x;
    _z = z;
    if (const Mark* mark = gameObject().GetComponentInChildren<Mark>(true)) {
        _margeMonster = mark->MargeMonster();
        _newMonster = mark->NewMonster();
    }
}

void Point::PlayParticle(const MonsterSave& record) {
    // Before Initialize the position is (0, 0) on every cell, but no effect is set then either, so
    // nothing plays.
    if (record.PointPos() == Position() && _margeMonster) {
        _margeMonster->Play();
    }
}

void Point::NewMonsterEffect() {
    if (_newMonster) {
        _newMonster->Play();
    }
}

void Point::Awake() {
    MonstersVM::Instance().MonsterModel().OnMonsterMerged.Add(this, &Point::PlayParticle);
}

void Point::OnDisable() {
    MonstersVM::Instance().MonsterModel().OnMonsterMerged.Remove(this, &Point::PlayParticle);
}

bool Point::Neighbour(const engine::Ref<Point>& link, Point*& cell) {
    // Written in both cases: on false the caller's pointer is null.
    cell = link.Get();
    return cell != nullptr;
}

}  // namespace MergeSystem::Cells
