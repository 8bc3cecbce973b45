/*
 * Forwards rewarded advertisement requests to the reward break and relays its answer to
 * OnGetReward listeners, while the facade is enabled.
 */
#include "frame/ads/AdvController.h"

#include "engine/core/Assert.h"
#include "frame/ads/RewardBreak.h"

namespace GameFrame {

void AdvController::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.rewardBreak != nullptr, "advertising: the reward break is required");
    _rewardBreak.Reset(authoring.rewardBreak);
}

void AdvController::Awake() {
    // Instance is filled here, so code that runs before this Awake does not find this facade
    // through it.
    Instance.Reset(this);
}

void AdvController::OnEnable() {
    if (RewardBreak* rewardBreak = _rewardBreak.Get()) {
        rewardBreak->OnFinished.Add(this, &AdvController::PassOnAnswer);
    }
}

void AdvController::OnDisable() {
    if (RewardBreak* rewardBreak = _rewardBreak.Get()) {
        rewardBreak->OnFinished.Remove(this, &AdvController::PassOnAnswer);
    }
}

// The result does not come back from this call; it arrives later through PassOnAnswer.
void AdvController::ShowRewarded() {
    if (RewardBreak* rewardBreak = _rewardBreak.Get()) {
        rewardBreak->Open();
    }
}

void AdvController::PassOnAnswer(bool isEarned) {
    OnGetReward.Raise(isEarned);
}

}  // namespace GameFrame
