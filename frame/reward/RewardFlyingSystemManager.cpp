/*
 * Turns each reward announcement into a coin flight. While enabled, the component listens to its
 * channels; a raise copies the group template, hands the copy its animation data, goal and camera,
 * and starts it. Nothing here tracks the copy afterwards, since the group removes itself. Every
 * raise gets its own copy, so flights can overlap without stopping each other.
 */
#include "frame/reward/RewardFlyingSystemManager.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Camera.h"
#include "engine/ui/RectTransform.h"
#include "frame/reward/RewardFlyingSystem.h"

namespace GameFrame {

void RewardFlyingSystemManager::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(
        authoring.animationData && authoring.destination && authoring.rewardFlyingSystemTemplate,
        "coin flights: the animation data, the counter and the group are required");
    // An empty list passes this check; flights then start only through direct calls of
    // UseRewardFlyingSystem.
    for (const std::shared_ptr<RewardFlyingEvent>& channel : authoring.rewardFlyingEvents) {
        ENGINE_ASSERT(channel != nullptr, "coin flights: a channel is missing");
    }
    _rewardFlyingEventArray = authoring.rewardFlyingEvents;
    _animationData = authoring.animationData;
    _destination.Reset(authoring.destination);
    _rewardFlyingSystemTemplate = authoring.rewardFlyingSystemTemplate;
}

void RewardFlyingSystemManager::OnEnable() {
    for (const std::shared_ptr<RewardFlyingEvent>& channel : _rewardFlyingEventArray) {
        if (channel) {
            channel->OnRewardFlying.Add(this, &RewardFlyingSystemManager::UseRewardFlyingSystem);
        }
    }
}

// Undoes OnEnable channel by channel; a handler left registered would send two groups per raise
// after the next enable.
void RewardFlyingSystemManager::OnDisable() {
    for (const std::shared_ptr<RewardFlyingEvent>& channel : _rewardFlyingEventArray) {
        if (channel) {
            channel->OnRewardFlying.Remove(this, &RewardFlyingSystemManager::UseRewardFlyingSystem);
        }
    }
}

void RewardFlyingSystemManager::UseRewardFlyingSystem(const engine::Vec3& position,
                                                      std::int32_t /*rewardValue*/,
                                                      bool isWorldPosition) {
    // Looked up anew for every flight, so a change of main camera between raises is picked up.
    _camera.Reset(engine::Camera::Main(scene()));
    if (!_rewardFlyingSystemTemplate || !_animationData) {
        return;
    }
    engine::GameObject& copy = scene().Instantiate(_rewardFlyingSystemTemplate, &gameObject());
    RewardFlyingSystem* flight = copy.GetComponent<RewardFlyingSystem>();
    if (flight == nullptr) {
        engine::Log::Error("Reward flying template does not have a RewardFlyingSystem " +
                           copy.Name());
        // The copy already exists in the scene at this point, so it is destroyed rather than left
        // behind with nothing to remove it.
        scene().Destroy(copy);
        return;
    }
    // Initialize has to precede DoFly: the first launch already uses the goal, the camera and the
    // durations set here.
    flight->Initialize(*_animationData, _destination.Get(), _camera.Get());
    flight->DoFly(position, isWorldPosition);
}

}  // namespace GameFrame
