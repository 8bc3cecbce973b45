#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "frame/reward/RewardFlyingAnimationData.h"
#include "frame/reward/RewardFlyingEvent.h"

namespace engine {
class Camera;
}
namespace engine::ui {
class RectTransform;
}

namespace GameFrame {

/// Sends a group of coin images flying to the coin counter at every raise of its channels.
class RewardFlyingSystemManager : public engine::Component {
  public:
    struct Authoring {
        /// The channels whose raises send a group flying.
        std::vector<std::shared_ptr<RewardFlyingEvent>> rewardFlyingEvents{};
        std::shared_ptr<const RewardFlyingAnimationData> animationData{};
        /// The coin counter the coins fly to.
        engine::ui::RectTransform* destination = nullptr;
        /// The group copied for every flight; its root carries a RewardFlyingSystem.
        engine::TemplatePtr rewardFlyingSystemTemplate{};
    };
    void Configure(const Authoring& authoring);

    /// Copies a fresh group under this object and flies it from the position; the amount plays
    /// no part in the flight.
    void UseRewardFlyingSystem(const engine::Vec3& position, std::int32_t rewardValue,
                               bool isWorldPosition);

    void OnEnable() override;
    void OnDisable() override;

  private:
    std::vector<std::shared_ptr<RewardFlyingEvent>> _rewardFlyingEventArray;
    std::shared_ptr<const RewardFlyingAnimationData> _animationData;
    engine::Ref<engine::ui::RectTransform> _destination;
    engine::TemplatePtr _rewardFlyingSystemTemplate;
    engine::Ref<engine::Camera> _camera;
};

}  // namespace GameFrame
