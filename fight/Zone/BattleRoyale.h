#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace FightSystem {

class CircleArea;
class FightEvent;

/// The circular zone around the world origin. Its radius starts at the start radius and shrinks
/// at a constant speed, frame by frame, down to the minimum, but only while no fight runs
/// anywhere in the arena. Its visual is scaled to the radius.
class BattleRoyale : public engine::Component {
  public:
    struct Authoring {
        std::shared_ptr<FightEvent> fightEvent;
        /// A line circle of the arena; the zone does not draw it.
        engine::Ref<CircleArea> circleArea;
        /// The zone's visual, one unit across at scale 1.
        engine::Ref<engine::GameObject> circleAreaTransform;
        float startRadius = 0.0f;  ///< [world units, >= 0]
        float speed = 0.0f;        ///< [world units/s, >= 0]
        float minRadius = 0.0f;    ///< Shrinking ends at this radius. [world units, >= 0]
    };
    void Configure(const Authoring& authoring);

    float Speed() const { return _speed; }
    /// The radius; the start radius before the zone's first frame.
    float CurrentRadius() const { return _currentRadius == 0.0f ? _startRadius : _currentRadius; }
    /// The radius over the start radius, in 0..1 (0 without a start radius).
    float LerpValue() const;
    /// Whether a point lies strictly inside the current radius, measured in three dimensions.
    /// Before the zone's first frame every point is outside.
    bool PointInRange(const engine::Vec3& point) const;

    /// (Re)starts the shrinking routine.
    void StartConstriction();
    void StopConstriction();

    void Start() override;
    void OnDisable() override;

  private:
    void OnFight(bool isStart);
    engine::Routine Constriction();

    std::shared_ptr<FightEvent> _fightEvent;
    engine::Ref<CircleArea> _circleArea;
    engine::Ref<engine::GameObject> _circleAreaTransform;
    float _startRadius = 0.0f;
    float _speed = 0.0f;
    float _minRadius = 0.0f;
    float _currentRadius = 0.0f;
    engine::RoutineHandle _constriction;
};

}  // namespace FightSystem
