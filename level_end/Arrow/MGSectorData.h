#pragma once

#include "engine/core/Math.h"

namespace MG::Arrow {

/// One multiplier of the arrow mini-game, with the colour its sectors are painted in.
class MGSectorData {
  public:
    MGSectorData(float rewardmMultiplier, const engine::Vec4& color)
        : _rewardmMultiplier(rewardmMultiplier), _color(color) {}

    float RewardmMultiplier() const { return _rewardmMultiplier; }
    /// Red, green, blue and alpha in 0..1; the mini-game itself does not read it.
    const engine::Vec4& Color() const { return _color; }

  private:
    float _rewardmMultiplier;
    engine::Vec4 _color;
};

}  // namespace MG::Arrow
