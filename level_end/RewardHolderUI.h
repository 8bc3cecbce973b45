#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "frame/levels/LevelManagerData.h"
#include "frame/sound/AudioDataManager.h"
#include "level_end/RewardData.h"
#include "level_end/RewardHolder.h"

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

/// The reward progress bar with its percentage text: shows the current step as a share of the
/// level's steps and fills the bar to it, and moves the progress on after a showing.
class RewardHolderUI : public engine::Component {
  public:
    struct Authoring {
        /// The level index decides the number of steps.
        std::shared_ptr<GameFrame::LevelManagerData> levelManagerData{};
        RewardHolder* rewardHolder = nullptr;
        std::shared_ptr<RewardData> rewardData{};
        engine::ui::Slider* sliderReward = nullptr;
        /// Of the bar's fill animation; 0 to 10. [s]
        float rewardOpenDuration = 1.0f;
        /// The percentage beside the bar.
        engine::ui::Text* textRewardOpen = nullptr;
        /// Optional: plays the sound of an unlock.
        std::shared_ptr<GameFrame::AudioDataManager> audioDataManager{};
        /// Shown in place of "100%" once the reward opened.
        std::string unlockedText = "Unlocked!";
    };
    static constexpr float kMaxOpenDurationSeconds = 10.0f;
    void Configure(const Authoring& authoring);

    /// Shows the current progress and fills the bar to it; onAllRewardUnlocked (may be empty)
    /// runs instead when every reward is unlocked.
    void IncreaseRewardValue(const std::function<void()>& onAllRewardUnlocked);
    /// Moves the progress on after the bar was shown, and hides the model.
    void Deactivate();
    /// Fills the bar at once.
    void CompleteOpen();

    /// Closing after a showing: the fill still running is finished first, then the progress
    /// moves on; a reward whose unlock has been shown gives way to the next reward, from step 1.
    void MoveOnAfterShowing();

    const std::shared_ptr<RewardData>& Data() const { return _rewardData; }

  private:
    void ShowText(const std::string& text);
    /// The bar's 100 %: the bar full, the model lit and opening, the unlock's sound.
    void ShowUnlock();
    void SetBar(float value);

    std::shared_ptr<GameFrame::LevelManagerData> _levelManagerData;
    engine::Ref<RewardHolder> _rewardHolder;
    std::shared_ptr<RewardData> _rewardData;
    engine::Ref<engine::ui::Slider> _sliderReward;
    float _rewardOpenDuration = 1.0f;
    engine::Ref<engine::ui::Text> _textRewardOpen;
    std::shared_ptr<GameFrame::AudioDataManager> _audioDataManager;
    std::string _unlockedText;
    engine::Tween _fillTween;
};
