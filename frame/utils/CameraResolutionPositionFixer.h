#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace GameFrame {

/// Places its object at one of two positions by the screen's width-to-height ratio.
class CameraResolutionPositionFixer : public engine::Component {
  public:
    struct Authoring {
        /// For screens whose ratio is above the threshold (9 by 16 and wider). [world units]
        engine::Vec3 positionFor16By9{0.0f};
        /// For the other screens (9 by 18 and narrower). [world units]
        engine::Vec3 positionFor18By9{0.0f};
        float ratioThreshold = 0.56f;  ///< Width over height. [> 0]
    };
    void Configure(const Authoring& authoring);

    void Update() override;

  private:
    engine::Vec3 _positionFor_16_9{0.0f};
    engine::Vec3 _positionFor_18_9{0.0f};
    float _radioFor16_9 = 0.56f;
};

}  // namespace GameFrame
