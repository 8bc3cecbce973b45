/*
 * Keeps the coin counter's text and the coin store in step. While enabled, it listens to its
 * reward channels and, when global, to the store's score changes. A reward is added to the store
 * first and the resulting total is then shown, so the text never keeps a sum of its own.
 */
#include "frame/reward/RewardFlyingCounterUpdater.h"

#include <algorithm>
#include <limits>

#include "engine/core/Assert.h"
#include "engine/ui/Text.h"

namespace GameFrame {
namespace {

/// a + b, held at the ends of the 32-bit range instead of wrapping around.
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    // The sum is taken in 64 bits, where two 32-bit values cannot overflow. 2147483647 + 5 gives
    // 2147483652, which is then clamped back to 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void RewardFlyingCounterUpdater::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.rewardTextCounter != nullptr, "coin counter: its text is required");
    // Only a counter that is neither global nor on a channel may lack the store: it shows just
    // what its callers pass in.
    ENGINE_ASSERT(
        authoring.playerData || (!authoring.isGlobal && authoring.rewardFlyingEvents.empty()),
        "coin counter: the coin store is required when it is global or on a channel");
    for (const std::shared_ptr<RewardFlyingEvent>& channel : authoring.rewardFlyingEvents) {
        ENGINE_ASSERT(channel != nullptr, "coin counter: a channel is missing");
    }
    _isGlobal = authoring.isGlobal;
    _playerData = authoring.playerData;
    _rewardFlyingEventArray = authoring.rewardFlyingEvents;
    _rewardTextCounter.Reset(authoring.rewardTextCounter);
    _iconCoinGlyph = authoring.iconCoinGlyph;
}

void RewardFlyingCounterUpdater::OnEnable() {
    if (_isGlobal && _playerData) {
        _playerData->OnScoreChanged.Add(this, &RewardFlyingCounterUpdater::UpdateScore);
        // The subscription reports later changes only, so the present score is shown here.
        ShowNumber(_playerData->Score());
    }
    for (const std::shared_ptr<RewardFlyingEvent>& channel : _rewardFlyingEventArray) {
        if (channel) {
            channel->OnRewardFlying.Add(this, &RewardFlyingCounterUpdater::OnFlyReward);
        }
    }
}

// Mirrors OnEnable, so that enabling again does not register the handlers twice.
void RewardFlyingCounterUpdater::OnDisable() {
    if (_isGlobal && _playerData) {
        _playerData->OnScoreChanged.Remove(this, &RewardFlyingCounterUpdater::UpdateScore);
    }
    for (const std::shared_ptr<RewardFlyingEvent>& channel : _rewardFlyingEventArray) {
        if (channel) {
            channel->OnRewardFlying.Remove(this, &RewardFlyingCounterUpdater::OnFlyReward);
        }
    }
}

// The level's coins grow in both modes, the persistent coins only in global mode. With a score of
// 100, a local score of 10 and a reward of 5, a global counter stores 105 and 15 and shows 105;
// any other leaves 100, stores 15 and shows 15.
void RewardFlyingCounterUpdater::OnFlyReward(const engine::Vec3& /*position*/,
                                             std::int32_t rewardValue, bool /*isWorldPosition*/) {
    if (!_playerData) {
        return;
    }
    if (_isGlobal) {
        _playerData->SetScore(SaturatingAdd(_playerData->Score(), rewardValue));
    }
    _playerData->SetLocalScore(SaturatingAdd(_playerData->LocalScore(), rewardValue));
    ShowNumber(_isGlobal ? _playerData->Score() : _playerData->LocalScore());
}

void RewardFlyingCounterUpdater::UpdateScore(std::int32_t score) {
    ShowNumber(score);
}

void RewardFlyingCounterUpdater::UpdateRewardCounter(const std::string& newRewardount) {
    if (engine::ui::Text* text = _rewardTextCounter.Get()) {
        // The number 12 with the default glyph becomes "12 <sprite=0>".
        text->SetText(newRewardount + " " + _iconCoinGlyph);
    }
}

}  // namespace GameFrame
