#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "frame/reward/RewardFlyingAnimationData.h"
#include "frame/reward/RewardFlyingController.h"

namespace GameFrame {

/// A group of coin images flown together, one after the other; the group removes itself
/// 2 seconds after its last launch pause.
class RewardFlyingSystem : public engine::Component {
  public:
    static constexpr float kLingerSeconds = 2.0f;

    struct Authoring {
        /// The coin images of the group, launched in this order; at least one.
        std::vector<RewardFlyingController*> rewardControllers{};
    };
    void Configure(const Authoring& authoring);

    /// True while images are still being launched.
    bool IsBusy() const { return _isBusy; }

    void Initialize(const RewardFlyingAnimationData& animationData,
                    engine::ui::RectTransform* destination, engine::Camera* camera);
    void DoFly(const engine::Vec3& position, bool isWorldPosition);

  private:
    engine::Routine RewardFlyingRoutine(engine::Vec3 position, bool isWorldPosition);

    std::vector<engine::Ref<RewardFlyingController>> _rewardControllersArray;
    bool _isBusy = false;
    engine::RoutineHandle _rewardFlyingRoutine;
    float _delayBeforeFlyInSeconds = 0.0f;
};

}  // namespace GameFrame
