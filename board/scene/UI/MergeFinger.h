#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace MergeSystem::Cells {
class PointsContainer;
}

namespace MergeSystem::UI {

/// Moves the tutorial's merge finger along the drag a player has to make: from the newest
/// monster on the board to an equal one (same kind and level), again and again while the finger
/// shows. Its object is a user-interface element whose pivot is the fingertip. With no equal
/// pair on the board the finger stays where it is.
class MergeFinger : public engine::Component {
  public:
    struct Authoring {
        /// The grid whose cells the path joins; required.
        Cells::PointsContainer* pointsContainer = nullptr;
        float holdTime = 0.4f;  ///< Still on each end of the path. [s, >= 0]
        float moveTime = 1.0f;  ///< From one end to the other. [s, > 0]
    };
    void Configure(const Authoring& authoring);

    /// The cells the finger moves between: the newest record that has an equal one, and the
    /// first equal one. False when the board holds no equal pair.
    static bool TryGetPath(engine::Vec2Int& from, engine::Vec2Int& to);

    void OnEnable() override;
    void LateUpdate() override;

  private:
    /// Puts the fingertip where the path has it at a time of its cycle.
    void Place(float time);
    /// Where along the path the finger is at a time of its cycle: 0 at the start, 1 at the end.
    float PathFraction(float time) const;

    engine::Ref<Cells::PointsContainer> _pointsContainer;
    float _holdTime = 0.4f;
    float _moveTime = 1.0f;
    float _time = 0.0f;  ///< Since the finger showed. [s, real time]
};

}  // namespace MergeSystem::UI
