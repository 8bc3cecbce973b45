#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace FightSystem::CameraControl {

class CameraFollow;

/// Shifts the fight camera's view. It sits on the camera's parent, which has no rotation, so a
/// world offset is its local position.
class CameraOffsetControl : public engine::Component {
  public:
    struct Authoring {
        engine::Ref<CameraFollow> cameraFollow;
        float moveOffsetTime = 0.5f;  ///< Duration of a shift. [s, >= 0]
    };
    void Configure(const Authoring& authoring);

    /// Shifts the view by the offset and pauses the follow at once.
    void SetOffset(const engine::Vec3& offset);
    /// Undoes the shift, then resumes the follow.
    void ToZeroPosition();

    void OnDisable() override;

  private:
    engine::Ref<CameraFollow> _cameraFollow;
    float _moveOffsetTime = 0.5f;
    /// The shift under way; a new one replaces it, so two never pull at the position.
    engine::Tween _moveTween;
};

}  // namespace FightSystem::CameraControl
