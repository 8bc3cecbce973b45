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
        /// How high the held monster floats over the floor. [world units, Limit: 0 to 5]
        float liftHeight = 0.0f;
        /// The held monster's size against its size on a cell. [Limit: 1 to 2]
        float liftScale = 1.0f;
        /// The flight of a dropped monster onto its cell (back, or a move): 0 puts it there at
        /// once, where it appears as a new one. [s, Limit: 0 to 1]
        float landingTime = 0.0f;
    };
    void Configure(const Authoring& authoring);

    /// What a drop on the target cell would do.
    enum class Verdict { Merge, Move, Back };
    /// The cell the held monster would land on if dropped now: the one under the pointer, or
    /// its own cell when the pointer is on none; null while no drag is open.
    Cells::Point* TargetPoint() const;
    Verdict TargetVerdict() const { return _verdict; }
    static const char* VerdictName(Verdict verdict);
    /// How high the held monster floats over the floor now. [world units]
    float Lift() const;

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
    /// Drops the monster in hand on cell; returns the cell it landed on without a merge.
    std::optional<engine::Vec2Int> SetMonster(Cells::Point& cell);
    /// Adds the monster in hand back on the cell it came from; returns where it landed.
    std::optional<engine::Vec2Int> ReturnToOldPoint();
    /// Adds the monster in hand at pos through the model's add rule; true when it took it.
    bool PutDown(engine::Vec2Int pos);
    /// Destroys the drag copy and forgets the drag; the monster put down on a cell flies there
    /// from where the copy was.
    void EndDrag(const std::optional<engine::Vec2Int>& landedOn);
    /// Finds the target cell under the ray and what a drop there would do.
    void UpdateTarget(const engine::Ray& ray);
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
    engine::Ref<Cells::Point> _targetPoint;
    Verdict _verdict = Verdict::Back;
    float _liftHeight = 0.0f;
    float _liftScale = 1.0f;
    float _landingTime = 0.0f;
};

}  // namespace MergeSystem
