#pragma once

#include <cstdint>
#include <optional>

#include "board/save/MonsterSave.h"
#include "board/save/MonstersVM.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
struct Ray;
}  // namespace engine
namespace FightSystem::Monsters {
class Monster;
}
namespace MergeSystem::Cells {
class Point;
class PointsContainer;
}  // namespace MergeSystem::Cells

namespace MergeSystem {

class MonsterPoolScrObj;
class MonstersContainer;

/// Turns the primary pointer into pick-up, drag and drop of the board's monsters. A picked
/// monster leaves the model, a drag copy follows the pointer over the floor, and the drop adds
/// it back through the model's add rule on the cell under the pointer (merging it with an equal
/// monster there), or else on the cell it came from.
class PointsDragController : public engine::Component {
  public:
    struct Authoring {
        const MonsterPoolScrObj* monsterPool = nullptr;  ///< Required.
    };
    void Configure(const Authoring& authoring) {
        ExpectAuthoringBeforeAwake();
        _monsterPool = authoring.monsterPool;
    }

    /// Moves the drag copy toward where the pointer's ray meets the floor.
    void Mouse();

    /// The cell the dragged monster was picked from; null while no drag is open.
    Cells::Point* DraggedFromPoint() const;
    /// The drag copy; null while no drag is open.
    FightSystem::Monsters::Monster* UnitToDrag() const;
    /// The last point where the pointer's ray met the floor.
    const engine::Vec3& MousePosition() const { return _mousePosition; }

    void Awake() override;
    void Update() override;
    /// A drag still open when the board stops (the switch to the fight, a level load,
    /// quitting) puts its monster back on its old cell first, so the board never loses it.
    void OnDisable() override;

  private:
    void MouseDown();
    void MouseDrag();
    void MouseUp();
    /// Takes the monster on cell in hand: a drag copy, the record out of the model.
    void PickUp(Cells::Point& cell);
    void SetMonster(Cells::Point& cell);
    /// Adds the monster in hand back on the cell it came from.
    void ReturnToOldPoint();
    /// Adds the monster in hand at pos through the model's add rule; true when it took it.
    bool PutDown(engine::Vec2Int pos);
    /// Destroys the drag copy and forgets the drag.
    void EndDrag();
    /// The cell whose marker (its drawn disc) the ray meets first, or null.
    Cells::Point* CellUnder(const engine::Ray& ray);
    /// The cell whose monster a press picks: the one under the pointer's marker when a monster
    /// stands on it, whatever stands in front of it; else the cell of the monster body the ray
    /// meets. Null when neither.
    Cells::Point* PressedCell(const engine::Ray& ray);
    /// The main camera's ray through the pointer; false without a camera.
    bool PointerRay(engine::Ray& ray);

    engine::Vec3 _mousePosition{0, 0, 0};
    engine::Ref<engine::Camera> _camera;
    const MonsterPoolScrObj* _monsterPool = nullptr;
    std::uint32_t _monsterLayer = 0;
    std::uint32_t _pointLayer = 0;
    std::uint32_t _floorLayer = 0;
    engine::Ref<Cells::PointsContainer> _pointsContainer;
    engine::Ref<MonstersContainer> _monstersContainer;
    /// The view-model lives as long as the process, so the reference cannot dangle.
    MonstersVM& _monstersVM = MonstersVM::Instance();
    engine::Ref<Cells::Point> _oldPoint;
    /// The monster in hand: kind, level and the cell it came from, kept here and not read back
    /// from the drag copy, which a quit destroys before this component's disable step.
    std::optional<MonsterSave> _monsterInHand;
    engine::Ref<FightSystem::Monsters::Monster> unitToDrag;
};

}  // namespace MergeSystem
