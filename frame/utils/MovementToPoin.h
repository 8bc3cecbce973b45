#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Sequence.h"

namespace GameFrame {

/// Moves its own object through a list of points, one move of DurationMove seconds per point,
/// as one looping sequence with a pause of Delay seconds in every pass. After each pass it
/// reports whether it is heading right (toward a larger x) through OnMoveForward.
class MovementToPoin : public engine::Component {
  public:
    /// Raised after every completed pass with (isMoveForward, delayInSeconds).
    engine::CallbackList<bool, float> OnMoveForward;

    struct Authoring {
        /// The points, in the order visited; every one set.
        std::vector<engine::Ref<engine::GameObject>> pointArray;
        int loopCount = -1;  ///< Passes of the movement; -1 for endless. [-1 or >= 1]
        engine::LoopType loopType = engine::LoopType::Restart;
        engine::Ease movementType = engine::Ease::Linear;  ///< The ease of the whole movement.
        /// The ease of each single move; unset, each move keeps the tween library's default.
        std::optional<engine::Ease> pointMoveEase;
        float delay = 0.0f;  ///< Before the first pass, and contained in every pass. [s, >= 0]
        float durationMove = 1.0f;   ///< Of the move to each point. [s, >= 0]
        bool isMoveOnStart = false;  ///< Moving from the first frame on.
    };
    void Configure(const Authoring& authoring);

    float Delay() const { return _delay; }
    float DurationMove() const { return _durationMove; }
    bool IsMoveOnStart() const { return _isMoveOnStart; }

    /// Starts (true) or stops (false) the movement.
    void SetActiveMove(bool isActive);

    /// Whether a movement exists (built and not stopped).
    bool IsMoving() const { return static_cast<bool>(_moveSequence); }
    int CurrentStep() const { return _currentStep; }
    bool IsMoveForward() const { return _isMoveForward; }

    void Start() override;

  protected:
    /// Builds the movement if there is none, then plays it (a paused one resumes).
    virtual void StartMove();
    /// Kills the movement where it stands and forgets it.
    virtual void StopMove();
    /// Reports whether the last position lies left of the point's.
    virtual void CheckPositionAndSendEvent(int positionIndex, float delayInSeconds);

  private:
    void BuildMove();
    void OnPassCompleted();
    engine::Vec3 PointPosition(int index) const;

    int _loopCount = -1;
    engine::LoopType _loopType = engine::LoopType::Restart;
    engine::Ease _movementType = engine::Ease::Linear;
    float _delay = 0.0f;
    float _durationMove = 1.0f;
    bool _isMoveOnStart = false;
    std::vector<engine::Ref<engine::GameObject>> _pointArray;
    std::string _uid;
    engine::Vec3 _prevPosition{0.0f};
    bool _isMoveForward = false;
    int _currentStep = 0;
    engine::Sequence _moveSequence;
    std::optional<engine::Ease> _pointMoveEase;
};

}  // namespace GameFrame
