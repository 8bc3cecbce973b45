/*
 * Lets the player pick up a monster with the pointer, carry a copy of it over the floor and drop
 * it on a cell. Update polls the input and runs press, hold and release in that order. A press
 * makes the copy and takes the record off the board; from then on the copy alone carries the
 * monster's kind and level. A release, or disabling the component, therefore adds a record from
 * the copy first and destroys the copy last.
 */
#include "board/PointsDragController.h"

#include <algorithm>

#include "board/Cells/Point.h"
#include "board/Cells/PointsContainer.h"
#include "board/MonstersContainer.h"
#include "board/MonstersVM.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Camera.h"
#include "engine/platform/Services.h"
#include "units/Monster.h"

namespace MergeSystem {

using FightSystem::Monsters::Monster;

namespace {

/// The drag copy catches up with the pointer at this rate per second of frame time.
constexpr float kFollowRate = 100.0f;

}  // namespace

void PointsDragController::Awake() {
    _camera.Reset(engine::Camera::Main(scene()));
    // The masks come from the layer names, whatever the authoring data set.
    _floorLayer = engine::Layers::GetMask({"Floor"});
    _monsterLayer = engine::Layers::GetMask({"Monster"});
    _pointLayer = engine::Layers::GetMask({"Point"});
    // A missing pool is only logged here; MouseDown checks it again and starts no drag without it.
    if (!_monsterPool) {
        engine::Log::Error("Add MonsterPoolScrObj value to PointDragController! SROCHNA!");
    }
    _pointsContainer.Reset(gameObject().GetComponent<Cells::PointsContainer>());
    _monstersContainer.Reset(gameObject().GetComponent<MonstersContainer>());
    _monstersVM = &MonstersVM::Instance();
}

void PointsDragController::Update() {
    engine::Services* services = engine::Services::Current();
    if (!services) {
        return;
    }
    const engine::Input& input = services->Input();
    // Three separate tests, not a chain: a press and a release reported in the same frame still
    // pick up and put down the monster, in that order.
    if (input.PointerDown()) {
        MouseDown();
    }
    if (input.PointerHeld()) {
        MouseDrag();
    }
    if (input.PointerUp()) {
        MouseUp();
    }
}

// A drag cut short must put its monster back, because its record left the board at the press.
void PointsDragController::OnDisable() {
    if (unitToDrag) {
        ReturnToOldPoint();
        EndDrag();
    }
}

bool PointsDragController::PointerRay(engine::Ray& ray) {
    if (!_camera) {
        // The camera taken at creation is gone (a rebuilt scene): take the current one.
        _camera.Reset(engine::Camera::Main(scene()));
    }
    const engine::Camera* camera = _camera.Get();
    engine::Services* services = engine::Services::Current();
    if (!camera || !services) {
        return false;
    }
    ray = camera->ScreenPointToRay(services->Input().PointerPosition());
    return true;
}

void PointsDragController::MouseDown() {
    engine::Ray ray;
    if (unitToDrag || !PointerRay(ray)) {
        return;  // one drag at a time: a second press must not drop the first monster
    }
    const auto hit = scene().Service<engine::PhysicsWorld>().Raycast(
        ray, engine::PhysicsWorld::kUnlimited, _monsterLayer);
    engine::GameObject* hitObject = hit ? hit->gameObject.Get() : nullptr;
    // The hit object itself must carry the Monster and be a direct child of the object with the
    // Point; any other arrangement cannot be picked up.
    if (!hitObject || !hitObject->GetComponent<Monster>() || !hitObject->Parent()) {
        return;
    }
    Cells::Point* cell = hitObject->Parent()->GetComponent<Cells::Point>();
    if (!cell) {
        return;
    }
    _oldPoint.Reset(cell);
    _oldPointPos = cell->Position();
    int index = 0;
    // The record, not the object on the cell, decides what is dragged. The index found here is
    // valid only while the records stay unchanged, so the copy is made before the record is
    // removed.
    if (!_monstersVM->CheckMonsterByPos(_oldPointPos, index)) {
        _oldPoint.Reset();
        return;
    }
    Monster* copy = nullptr;
    if (!_monsterPool ||
        !_monstersVM->TryCreateMonsterFromSave(scene(), index, _monsterPool, copy)) {
        // Without a drag copy the record stays where it is: nothing may be lost.
        _oldPoint.Reset();
        return;
    }
    unitToDrag.Reset(copy);
    // The model drops the record and writes the file; its announcement makes the board contents
    // destroy the object on the cell and free the cell.
    _monstersVM->RemoveMonsterFromSave(_oldPointPos);
}

void PointsDragController::MouseDrag() {
    if (unitToDrag) {
        Mouse();
    }
}

void PointsDragController::Mouse() {
    engine::Ray ray;
    Monster* copy = unitToDrag.Get();
    if (!copy || !PointerRay(ray)) {
        return;
    }
    const auto hit = scene().Service<engine::PhysicsWorld>().Raycast(
        ray, engine::PhysicsWorld::kUnlimited, _floorLayer);
    if (!hit) {
        return;
    }
    _mousePosition = hit->point;
    // The share of the remaining distance covered this frame. A frame of 0.004 s gives 0.4, so the
    // copy moves 40% of the way; from 0.01 s on the clamp holds it at 1 and the copy lands exactly
    // on the pointer's floor point instead of overshooting.
    const float t = std::clamp(Time().DeltaTime() * kFollowRate, 0.0f, 1.0f);
    const engine::Vec3 position = copy->transform().Position();
    copy->transform().SetPosition(position + (_mousePosition - position) * t);
}

void PointsDragController::MouseUp() {
    if (!unitToDrag) {
        return;
    }
    engine::Ray ray;
    Cells::Point* cell = nullptr;
    if (PointerRay(ray)) {
        // Only the point layer is tested, so objects on other layers above the cell do not block
        // the drop.
        const auto hit = scene().Service<engine::PhysicsWorld>().Raycast(
            ray, engine::PhysicsWorld::kUnlimited, _pointLayer);
        engine::GameObject* hitObject = hit ? hit->gameObject.Get() : nullptr;
        cell = hitObject ? hitObject->GetComponent<Cells::Point>() : nullptr;
    }
    if (cell) {
        SetMonster(*cell);
    } else {
        ReturnToOldPoint();
    }
    EndDrag();
}

void PointsDragController::SetMonster(Cells::Point& cell) {
    const Monster* copy = unitToDrag.Get();
    if (!copy) {
        return;
    }
    // The origin cell is already free by now, so dropping there is an ordinary add. When the add
    // is refused, the monster goes back to where it came from.
    if (!_monstersVM->TryAddMonster(copy->MonsterType(), copy->Level(), cell.Position())) {
        ReturnToOldPoint();
    }
}

// Works from the stored position rather than the Point object, so it does not depend on that
// object still existing.
void PointsDragController::ReturnToOldPoint() {
    if (const Monster* copy = unitToDrag.Get()) {
        _monstersVM->TryAddMonster(copy->MonsterType(), copy->Level(), _oldPointPos);
    }
}

// Must come after SetMonster or ReturnToOldPoint, since both read the kind and level from the copy
// destroyed here.
void PointsDragController::EndDrag() {
    if (Monster* copy = unitToDrag.Get()) {
        scene().Destroy(copy->gameObject());
    }
    unitToDrag.Reset();
    _oldPoint.Reset();
}

Cells::Point* PointsDragController::DraggedFromPoint() const {
    return unitToDrag ? _oldPoint.Get() : nullptr;
}

Monster* PointsDragController::UnitToDrag() const {
    return unitToDrag.Get();
}

}  // namespace MergeSystem
