#include "board/scene/PointsDragController.h"

#include <algorithm>

#include "board/save/MonstersVM.h"
#include "board/scene/Cells/Point.h"
#include "board/scene/Cells/PointsContainer.h"
#include "board/scene/MonstersContainer.h"
#include "engine/core/Assert.h"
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

void PointsDragController::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.liftHeight >= 0.0f && authoring.liftHeight <= 5.0f,
                  "PointsDragController: liftHeight must lie within 0 to 5 world units.");
    ENGINE_ASSERT(authoring.liftScale >= 1.0f && authoring.liftScale <= 2.0f,
                  "PointsDragController: liftScale must lie within 1 to 2.");
    ENGINE_ASSERT(authoring.landingTime >= 0.0f && authoring.landingTime <= 1.0f,
                  "PointsDragController: landingTime must lie within 0 to 1 s.");
    _monsterPool = authoring.monsterPool;
    _liftHeight = authoring.liftHeight;
    _liftScale = authoring.liftScale;
    _landingTime = authoring.landingTime;
}

const char* PointsDragController::VerdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::Merge:
            return "merge";
        case Verdict::Move:
            return "move";
        case Verdict::Back:
            return "back";
    }
    return "back";
}

Cells::Point* PointsDragController::TargetPoint() const {
    return _monsterInHand ? _targetPoint.Get() : nullptr;
}

float PointsDragController::Lift() const {
    const Monster* copy = unitToDrag.Get();
    return copy ? copy->transform().Position().y - _mousePosition.y : 0.0f;
}

void PointsDragController::UpdateTarget(const engine::Ray& ray) {
    Cells::Point* cell = CellUnder(ray);
    Cells::Point* home = _oldPoint.Get();
    _targetPoint.Reset(cell ? cell : home);
    _verdict = Verdict::Back;
    if (!cell || cell == home || !_monsterInHand) {
        return;
    }
    switch (_monstersVM.MonsterModel().OutcomeOfAdd(_monsterInHand->MonsterType(),
                                                    _monsterInHand->Level(), cell->Position())) {
        case MonstersModel::AddOutcome::Added:
            _verdict = Verdict::Move;
            break;
        case MonstersModel::AddOutcome::Merged:
            _verdict = Verdict::Merge;
            break;
        case MonstersModel::AddOutcome::Refused:
            break;
    }
}

void PointsDragController::Awake() {
    _camera.Reset(engine::Camera::Main(scene()));
    // The masks come from the layer names, whatever the authoring data set.
    _floorLayer = engine::Layers::GetMask({"Floor"});
    _monsterLayer = engine::Layers::GetMask({"Monster"});
    _pointLayer = engine::Layers::GetMask({"Point"});
    if (!_monsterPool) {
        engine::Log::Error("Add MonsterPoolScrObj value to PointDragController! SROCHNA!");
    }
    _pointsContainer.Reset(gameObject().GetComponent<Cells::PointsContainer>());
    _monstersContainer.Reset(gameObject().GetComponent<MonstersContainer>());
}

void PointsDragController::Update() {
    engine::Services* services = engine::Services::Current();
    if (!services) {
        return;
    }
    // Presses that started on the user interface (a page, a panel, a button) are not the
    // board's: the World queries leave them out until they are released.
    const engine::Input& input = services->Input();
    if (input.WorldPointerDown()) {
        MouseDown();
    }
    if (input.WorldPointerHeld()) {
        MouseDrag();
    }
    if (input.WorldPointerUp()) {
        MouseUp();
    }
}

void PointsDragController::OnDisable() {
    if (_monsterInHand) {
        ReturnToOldPoint();
        EndDrag(std::nullopt);  // the board is going: no flight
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

Cells::Point* PointsDragController::CellUnder(const engine::Ray& ray) {
    const auto hit = scene().Service<engine::PhysicsWorld>().Raycast(
        ray, engine::PhysicsWorld::kUnlimited, _pointLayer);
    engine::GameObject* hitObject = hit ? hit->gameObject.Get() : nullptr;
    return hitObject ? hitObject->GetComponent<Cells::Point>() : nullptr;
}

Cells::Point* PointsDragController::PressedCell(const engine::Ray& ray) {
    // A monster's collider is taller than its body and the camera looks down, so the ray
    // through a back cell's marker often meets the monster standing in front first: the
    // marker decides whenever a monster stands on it.
    int index = 0;
    if (Cells::Point* marked = CellUnder(ray);
        marked && _monstersVM.CheckMonsterByPos(marked->Position(), index)) {
        return marked;
    }
    const auto hit = scene().Service<engine::PhysicsWorld>().Raycast(
        ray, engine::PhysicsWorld::kUnlimited, _monsterLayer);
    engine::GameObject* hitObject = hit ? hit->gameObject.Get() : nullptr;
    if (!hitObject || !hitObject->GetComponent<Monster>() || !hitObject->Parent()) {
        return nullptr;
    }
    return hitObject->Parent()->GetComponent<Cells::Point>();
}

void PointsDragController::MouseDown() {
    engine::Ray ray;
    if (_monsterInHand || !PointerRay(ray)) {
        return;  // one drag at a time: a second press must not drop the first monster
    }
    if (Cells::Point* cell = PressedCell(ray)) {
        PickUp(*cell);
    }
}

void PointsDragController::PickUp(Cells::Point& cell) {
    int index = 0;
    MonsterSave record;
    if (!_monstersVM.CheckMonsterByPos(cell.Position(), index) ||
        !_monstersVM.GetMonsterSave(cell.Position(), record)) {
        return;
    }
    Monster* copy = nullptr;
    if (!_monsterPool ||
        !_monstersVM.TryCreateMonsterFromSave(scene(), index, _monsterPool, copy)) {
        return;  // without a drag copy the record stays where it is
    }
    _oldPoint.Reset(&cell);
    unitToDrag.Reset(copy);
    // Lifted off its cell at once, a little larger, so the finger feels it picked it up.
    _mousePosition = cell.transform().Position();
    copy->transform().SetPosition(_mousePosition + engine::Vec3(0, _liftHeight, 0));
    copy->transform().SetLocalScale(engine::Vec3(_liftScale));
    _targetPoint.Reset(&cell);
    _verdict = Verdict::Back;
    // The hand keeps kind, level and cell itself: the copy may be gone before the drop (a quit
    // destroys it first), and the save file keeps the monster on its old cell meanwhile.
    _monsterInHand = record;
    _monstersVM.HoldMonster(record, index);
    // The model drops the record; its announcement makes the board contents destroy the object
    // on the cell and free the cell.
    _monstersVM.RemoveMonsterFromSave(record.PointPos());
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
    const float t = std::clamp(Time().DeltaTime() * kFollowRate, 0.0f, 1.0f);
    const engine::Vec3 position = copy->transform().Position();
    const engine::Vec3 lifted = _mousePosition + engine::Vec3(0, _liftHeight, 0);
    copy->transform().SetPosition(position + (lifted - position) * t);
    UpdateTarget(ray);
}

void PointsDragController::MouseUp() {
    if (!_monsterInHand) {
        return;
    }
    engine::Ray ray;
    Cells::Point* cell = PointerRay(ray) ? CellUnder(ray) : nullptr;
    EndDrag(cell ? SetMonster(*cell) : ReturnToOldPoint());
}

std::optional<engine::Vec2Int> PointsDragController::SetMonster(Cells::Point& cell) {
    if (!_monsterInHand) {
        return std::nullopt;
    }
    const bool merges = _monstersVM.MonsterModel().OutcomeOfAdd(
                            _monsterInHand->MonsterType(), _monsterInHand->Level(),
                            cell.Position()) == MonstersModel::AddOutcome::Merged;
    if (PutDown(cell.Position())) {
        // A merge appears as the new monster on its cell; a move lands there.
        return merges ? std::nullopt : std::optional<engine::Vec2Int>(cell.Position());
    }
    return ReturnToOldPoint();
}

std::optional<engine::Vec2Int> PointsDragController::ReturnToOldPoint() {
    if (!_monsterInHand) {
        return std::nullopt;
    }
    const engine::Vec2Int home = _monsterInHand->PointPos();
    if (PutDown(home)) {
        return home;
    }
    // The old cell is reserved for the drop, so this does not happen; should it, the monster
    // takes the first free cell rather than being lost.
    Cells::Point* free = nullptr;
    Cells::PointsContainer* container = _pointsContainer.Get();
    if (container && container->TryGetNextFreePoint(free) && PutDown(free->Position())) {
        return free->Position();
    }
    const engine::Vec2Int pos = _monsterInHand->PointPos();
    engine::Log::Error("The dragged monster finds no free cell; it stays in the save file at (" +
                       std::to_string(pos.x) + ", " + std::to_string(pos.y) + ").");
    return std::nullopt;
}

bool PointsDragController::PutDown(engine::Vec2Int pos) {
    if (!_monstersVM.TryAddMonster(_monsterInHand->MonsterType(), _monsterInHand->Level(), pos)) {
        return false;
    }
    _monsterInHand.reset();
    _monstersVM.ReleaseMonster();
    return true;
}

void PointsDragController::EndDrag(const std::optional<engine::Vec2Int>& landedOn) {
    if (Monster* copy = unitToDrag.Get()) {
        MonstersContainer* contents = _monstersContainer.Get();
        if (landedOn && contents && _landingTime > 0.0f) {
            contents->FlyOntoCell(*landedOn, copy->transform().Position(),
                                  copy->transform().LocalScale(), _landingTime);
        }
        scene().Destroy(copy->gameObject());
    }
    unitToDrag.Reset();
    _oldPoint.Reset();
    _targetPoint.Reset();
    // A monster that found no place at all stays held by the model, so the file keeps it on its
    // old cell until the process ends; the hand lets go so that the board stays playable.
    _monsterInHand.reset();
}

Cells::Point* PointsDragController::DraggedFromPoint() const {
    return _monsterInHand ? _oldPoint.Get() : nullptr;
}

Monster* PointsDragController::UnitToDrag() const {
    return unitToDrag.Get();
}

}  // namespace MergeSystem
