#pragma once

#include <cstdint>

#include "engine/core/CallbackList.h"
#include "engine/core/Math.h"

namespace GameFrame {

/// Announces earned coins: where they come from (a world position, or a screen position in
/// pixels when isWorldPosition is false) and how many.
class RewardFlyingEvent {
  public:
    explicit RewardFlyingEvent(std::int32_t rewardValue = 0) : _rewardValue(rewardValue) {}

    engine::CallbackList<const engine::Vec3&, std::int32_t, bool> OnRewardFlying;

    /// The amount of a raise that names none.
    std::int32_t RewardValue() const { return _rewardValue; }

    void Raise(const engine::Vec3& positionReward, std::int32_t reward,
               bool isWorldPosition) const {
        OnRewardFlying.Raise(positionReward, reward, isWorldPosition);
    }
    void Raise(const engine::Vec3& positionReward, bool isWorldPosition) const {
        OnRewardFlying.Raise(positionReward, _rewardValue, isWorldPosition);
    }

  private:
    std::int32_t _rewardValue;
};

}  // namespace GameFrame
