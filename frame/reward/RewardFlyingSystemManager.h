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
    void SetRewardFlyingEvents(std::vector<std::shared_ptr<RewardFlyingEvent>> channels) {
        _rewardFlyingEventArray = std::move(channels);
    }
    void SetAnimationData(std::shared_ptr<const RewardFlyingAnimationData> data) {
        _animationData = std::move(data);
    }
    void SetDestination(engine::ui::RectTransform* destination);
    /// The group copied for every flight; its root carries a RewardFlyingSystem.
    void SetRewardFlyingSystemTemplate(engine::TemplatePtr flyingSystem) {
        _rewardFlyingSystemTemplate = std::move(flyingSystem);
    }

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
