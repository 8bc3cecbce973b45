/*
 * Launches the coin images of one group in turn and then removes the group's object. Initialize
 * passes the shared flight settings to the controllers and must come before DoFly, which starts
 * the routine that does the launching. The routine handle is kept so that a new flight can replace
 * a running one.
 */
#include "frame/reward/RewardFlyingSystem.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace GameFrame {

void RewardFlyingSystem::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(!authoring.rewardControllers.empty(), "coin group: at least one coin image");
    _rewardControllersArray.clear();
    for (RewardFlyingController* controller : authoring.rewardControllers) {
        ENGINE_ASSERT(controller != nullptr, "coin group: a coin image is missing");
        _rewardControllersArray.emplace_back(controller);
    }
}

void RewardFlyingSystem::Initialize(const RewardFlyingAnimationData& animationData,
                                    engine::ui::RectTransform* destination,
                                    engine::Camera* camera) {
    _isBusy = false;
    _delayBeforeFlyInSeconds = animationData.DelayInSeconds();
    for (const engine::Ref<RewardFlyingController>& controller : _rewardControllersArray) {
        if (controller) {
            controller->Initialize(destination, camera, animationData.DurationInSeconds(),
                                   animationData.IsFade(), animationData.DurationFadeInSeconds(),
                                   animationData.DelayBeforeFadeInMilliseconds());
        }
    }
}

void RewardFlyingSystem::DoFly(const engine::Vec3& position, bool isWorldPosition) {
    // A second call drops the former sequence together with its pending removal of the group, and
    // launches again from the first image.
    if (_rewardFlyingRoutine) {
        StopRoutine(_rewardFlyingRoutine);
    }
    _rewardFlyingRoutine = StartRoutine(RewardFlyingRoutine(position, isWorldPosition));
}

// The position is taken by value because the routine outlives the call that started it. With three
// images and a delay of 0.1 s, launches come at 0, 0.1 and 0.2 s, the busy flag clears at 0.3 s
// and the group goes at 2.3 s.
engine::Routine RewardFlyingSystem::RewardFlyingRoutine(engine::Vec3 position,
                                                        bool isWorldPosition) {
    _isBusy = true;
    // Iterates over a copy, so the loop stays valid if the member list changes while the routine
    // is suspended.
    const std::vector<engine::Ref<RewardFlyingController>> controllers = _rewardControllersArray;
    for (const engine::Ref<RewardFlyingController>& controller : controllers) {
        if (controller) {
            controller->DoFly(position, isWorldPosition);
        }
        co_await engine::WaitSeconds(_delayBeforeFlyInSeconds);
    }
    _isBusy = false;
    co_await engine::WaitSeconds(kLingerSeconds);
    scene().Destroy(gameObject());
}

}  // namespace GameFrame
