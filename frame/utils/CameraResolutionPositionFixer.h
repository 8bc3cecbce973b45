#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace GameFrame {

/// Places its object at one of two positions by the screen's width-to-height ratio.
class CameraResolutionPositionFixer : public engine::Component {
  public:
    /// For screens whose ratio is above the threshold (9 by 16 and wider).
    void SetPositionFor16By9(const engine::Vec3& position) { _positionFor_16_9 = position; }
    /// For the other screens (9 by 18 and narrower).
    void SetPositionFor18By9(const engine::Vec3& position) { _positionFor_18_9 = position; }
    void SetRatioThreshold(float ratio) { _radioFor16_9 = ratio; }

    void Update() override;

  private:
    engine::Vec3 _positionFor_16_9{0.0f};
    engine::Vec3 _positionFor_18_9{0.0f};
    float _radioFor16_9 = 0.56f;
};

}  // namespace GameFrame
