/*
 * Shows how far the player is toward the next reward and carries that progress from one win to the
 * next. IncreaseRewardValue displays the current step and fills the bar, and the end of the fill
 * decides whether the reward is unlocked. The stored step does not advance there:
 * MoveOnAfterShowing does that when the page closes, so the two calls belong together, in this
 * order. The reward data holds the state they share, above all the unlocked flag, which the fill
 * sets and Deactivate clears.
 */
#include "level_end/RewardHolderUI.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Assert.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

void RewardHolderUI::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.levelManagerData && authoring.rewardData,
                  "reward progress: the level data and the reward data are required");
    ENGINE_ASSERT(authoring.rewardHolder && authoring.sliderReward && authoring.textRewardOpen,
                  "reward progress: the model, the bar and the percentage are required");
    ENGINE_ASSERT(authoring.rewardOpenDuration >= 0.0f &&
                      authoring.rewardOpenDuration <= kMaxOpenDurationSeconds,
                  "reward progress: the fill lasts 0 to 10 s");
    _levelManagerData = authoring.levelManagerData;
    _rewardHolder.Reset(authoring.rewardHolder);
    _rewardData = authoring.rewardData;
    _sliderReward.Reset(authoring.sliderReward);
    _rewardOpenDuration = authoring.rewardOpenDuration;
    _textRewardOpen.Reset(authoring.textRewardOpen);
    _audioDataManager = authoring.audioDataManager;
    _unlockedText = authoring.unlockedText;
}

// The order of the tests matters: a reward already unlocked shows a full bar, then the case with
// nothing left hides the model and reports back, and only after both is a step worked out.
void RewardHolderUI::IncreaseRewardValue(const std::function<void()>& onAllRewardUnlocked) {
    if (!_rewardData) {
        return;
    }
    if (_rewardData->RewardIsUnlocked()) {
        SetBar(1.0f);
        ShowText("100%");
        return;
    }
    // Choosing the next reward to unlock completes at once: there is one reward model.
    if (_rewardData->RewardAllIsUnlocked()) {
        if (RewardHolder* holder = _rewardHolder.Get()) {
            holder->HideReward();
        }
        ShowText("");
        if (onAllRewardUnlocked) {
            onAllRewardUnlocked();
        }
        return;
    }
    const std::int32_t step = _rewardData->RewardStepUnlock();
    // Only the first step empties the bar. Later steps leave it where it stands, so the fill runs
    // on from the previous step.
    if (step == 1) {
        SetBar(0.0f);
    }
    if (RewardHolder* holder = _rewardHolder.Get()) {
        holder->ShowReward();
    }
    // Level index 3 has 3 steps, so step 2 aims at 2/3 and the label, cut to a whole number, reads
    // "66%". The call also stores the number of steps that TryToUnlockReward compares with, so it
    // must come before the fill completes.
    const std::int32_t steps =
        _rewardData->GetMaxStepUnlock(_levelManagerData ? _levelManagerData->LevelIndex() : 0);
    const float fraction = 1.0f / static_cast<float>(steps);
    const float target = fraction * static_cast<float>(step);
    ShowText(std::to_string(static_cast<std::int64_t>(target * 100.0f)) + "%");
    engine::ui::Slider* slider = _sliderReward.Get();
    if (slider == nullptr) {
        return;
    }
    // An earlier fill is ended first, so that two tweens never drive the same bar.
    _fillTween.Kill(false);
    // The tween lives with the bar; the completion must not reach this component once it is gone.
    _fillTween = engine::ui::TweenValue(*slider, target, _rewardOpenDuration)
                     .OnComplete([this, life = LifeToken()] {
                         if (!life.expired() && _rewardData && _rewardData->TryToUnlockReward()) {
                             _rewardData->SetRewardIsUnlocked(true);
                             ShowUnlock();
                         }
                     });
}

// An unlocked reward only loses its flag here, and its step is left to the caller. Otherwise the
// step goes up by one, from 2 to 3 for example, and the setter starts over at 1 once the number of
// steps is passed.
void RewardHolderUI::Deactivate() {
    if (_rewardData) {
        if (_rewardData->RewardIsUnlocked()) {
            _rewardData->SetRewardIsUnlocked(false);
        } else {
            // Widened: a stored step at the top of the range starts over instead of wrapping.
            const std::int64_t next =
                static_cast<std::int64_t>(_rewardData->RewardStepUnlock()) + 1;
            _rewardData->SetRewardStepUnlock(static_cast<std::int32_t>(
                std::min<std::int64_t>(next, std::numeric_limits<std::int32_t>::max())));
        }
    }
    if (RewardHolder* holder = _rewardHolder.Get()) {
        holder->HideReward();
    }
}

void RewardHolderUI::CompleteOpen() {
    SetBar(1.0f);
}

void RewardHolderUI::ShowUnlock() {
    CompleteOpen();
    ShowText(_unlockedText);
    if (RewardHolder* holder = _rewardHolder.Get()) {
        holder->ShowOpening(_rewardOpenDuration);
    }
    if (_audioDataManager) {
        _audioDataManager->PlayNewMonster();
    }
}

void RewardHolderUI::MoveOnAfterShowing() {
    // The fill is finished before the flag is read, because its completion is what sets the flag;
    // a page closed halfway through the fill would otherwise miss the unlock.
    _fillTween.Complete();
    // Has to be read before Deactivate, which clears the flag.
    const bool unlockShown = _rewardData && _rewardData->RewardIsUnlocked();
    Deactivate();
    if (unlockShown) {
        // After an unlock at index 0 the next showing is index 1, step 1. The pointer needs no
        // further test, since unlockShown is true only when the data exists.
        _rewardData->SetRewardCurrentIndex(_rewardData->RewardCurrentIndex() + 1);
        _rewardData->SetRewardStepUnlock(1);
    }
}

void RewardHolderUI::ShowText(const std::string& text) {
    if (engine::ui::Text* label = _textRewardOpen.Get()) {
        label->SetText(text);
    }
}

// Sets the bar at once, without a tween; gradual filling is left to IncreaseRewardValue.
void RewardHolderUI::SetBar(float value) {
    if (engine::ui::Slider* slider = _sliderReward.Get()) {
        slider->SetValue(value);
    }
}
