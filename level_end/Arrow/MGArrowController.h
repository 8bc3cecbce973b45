#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "level_end/Arrow/MGArrowAnimationData.h"

namespace engine::ui {
class RectTransform;
}

namespace MG::Arrow {

/// A second arrow driver that turns the arrow to and fro instead of sliding it. The mini-game
/// does not use it; it is there for authoring data that wants a turning arrow.
class MGArrowController : public engine::Component {
  public:
    struct Authoring {
        /// Start and end angles, duration, ease and loop of the turn.
        std::shared_ptr<const MGArrowAnimationData> animationData{};
        /// The arrow turned.
        engine::ui::RectTransform* rectTransform = nullptr;
    };
    void Configure(const Authoring& authoring);

    /// Starts (from the start rotation) or stops turning.
    void SetActiveRotation(bool isActive);
    /// The z of the arrow's local rotation as Euler angles. [degrees]
    float Position() const;

    bool IsRotating() const { return static_cast<bool>(_rotateSequence); }

  private:
    void StartRotate();
    void StopRotate();

    std::shared_ptr<const MGArrowAnimationData> _animationData;
    engine::Ref<engine::ui::RectTransform> _rectTransform;
    engine::Sequence _rotateSequence;
    std::string _uid;
};

}  // namespace MG::Arrow
