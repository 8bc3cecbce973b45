#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "frame/events/ScoreData.h"
#include "frame/reward/RewardFlyingEvent.h"

namespace engine::ui {
class Text;
}

namespace GameFrame {

/// The coin counter text. It credits earned coins at the moment they are announced (the flying
/// images are decoration) and shows the persistent coins (global) or the level's coins.
class RewardFlyingCounterUpdater : public engine::Component {
  public:
    struct Authoring {
        /// Shows and credits the persistent coins; otherwise the level's coins, or what it is
        /// given.
        bool isGlobal = true;
        /// Required when global or on a channel.
        std::shared_ptr<ScoreData> playerData{};
        /// The channels whose announced coins it credits.
        std::vector<std::shared_ptr<RewardFlyingEvent>> rewardFlyingEvents{};
        engine::ui::Text* rewardTextCounter = nullptr;
        std::string iconCoinGlyph = "<sprite=0>";
    };
    void Configure(const Authoring& authoring);

    /// Shows the text, a space and the coin icon as the counter.
    void UpdateRewardCounter(const std::string& newRewardount);
    void UpdateScore(std::int32_t score);
    void OnFlyReward(const engine::Vec3& position, std::int32_t rewardValue, bool isWorldPosition);

    void OnEnable() override;
    void OnDisable() override;

  private:
    void ShowNumber(std::int32_t number) { UpdateRewardCounter(std::to_string(number)); }

    bool _isGlobal = true;
    std::shared_ptr<ScoreData> _playerData;
    std::vector<std::shared_ptr<RewardFlyingEvent>> _rewardFlyingEventArray;
    engine::Ref<engine::ui::Text> _rewardTextCounter;
    std::string _iconCoinGlyph = "<sprite=0>";
};

}  // namespace GameFrame
