#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace GameFrame {

/// A camera that follows an object with smoothing, keeping the offset it had on its first frame.
class CameraFollow : public engine::Component {
  public:
    struct Authoring {
        engine::Ref<engine::GameObject> followObject;  ///< Required.
        float followSpeed = 0.0f;                      ///< The smoothing rate. [1/s, >= 0]
    };
    void Configure(const Authoring& authoring);

    bool IsActive() const { return _isActive; }
    void SetIsActive(bool value) { _isActive = value; }

    void Start() override;
    void LateUpdate() override;

  private:
    engine::Ref<engine::GameObject> _followObject;
    float _followSpeed = 0.0f;
    bool _isActive = true;
    engine::Vec3 _movePoint{0.0f};
    engine::Vec3 _offset{0.0f};
};

}  // namespace GameFrame
