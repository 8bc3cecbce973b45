#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "frame/ads/AdvController.h"
#include "frame/events/LevelChangedEvent.h"
#include "frame/events/ScoreData.h"
#include "frame/levels/GameController.h"
#include "frame/levels/LevelManagerData.h"
#include "frame/pages/PageUI.h"
#include "frame/reward/RewardFlyingAnimationData.h"
#include "frame/reward/RewardFlyingCounterUpdater.h"
#include "frame/reward/RewardFlyingEvent.h"
#include "frame/sound/AudioDataManager.h"
#include "level_end/Arrow/MGArrowGameController.h"
#include "level_end/RewardHolderUI.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

/// The end-of-level page, opened by GameController with [isWin, coins] when a level ends. After
/// a win it runs the arrow mini-game whose multiplier drives the claim amount: the base is what
/// the level earned (at least its promised coins), and a claim watched to its end makes the
/// level pay base × multiplier in all, one closed early the base. After a loss the claim offers
/// another try, never coins. A claim asks the advertising facade for a rewarded break; the page
/// then moves on to the next level after a win or the same level after a loss; the continue
/// button, shown 2 s after the page opened, moves on without an additional reward.
class EndGamePageUI : public GameFrame::PageUI {
  public:
    static constexpr int kClaimsUsableAfterMilliseconds = 100;
    static constexpr int kContinueShownAfterMoreMilliseconds = 1900;
    static constexpr float kExtraWaitAfterFlyingSeconds = 2.0f;

    /// What the page shows and whom it asks. Every reference is required unless marked
    /// optional.
    struct Authoring {
        /// The page's own elements, shown and hidden with it.
        GameFrame::PageUI::Authoring page;
        /// The coin store: the persisted total and the coins of the running level.
        std::shared_ptr<GameFrame::ScoreData> playerData{};
        /// Level index and random-mode flag, for the caption.
        std::shared_ptr<GameFrame::LevelManagerData> levelManagerData{};
        std::shared_ptr<GameFrame::LevelChangedEvent> levelChangedEvent{};
        /// Loads the next or the same level; its game-finished channel sets the base.
        GameFrame::GameController* gameController = nullptr;
        engine::ui::Text* levelText = nullptr;
        /// The coin counter shown on the page.
        GameFrame::RewardFlyingCounterUpdater* rewardFlyingCounterUpdater = nullptr;
        /// The continue button: moves on without an additional reward.
        engine::ui::Button* buttonLoadLevel = nullptr;
        engine::ui::Button* buttonClaimRewardLose = nullptr;
        engine::ui::Button* buttonClaimRewardWin = nullptr;
        /// The win amount; where the flying coins start.
        engine::ui::Text* textClaimRewardWin = nullptr;
        engine::ui::Text* textClaimRewardLose = nullptr;
        engine::GameObject* winPanel = nullptr;
        engine::GameObject* losePanel = nullptr;
        std::shared_ptr<GameFrame::AudioDataManager> audioDataManager{};
        /// The advertising facade whose rewarded break decides what a claim pays.
        GameFrame::AdvController* advController = nullptr;
        MG::Arrow::MGArrowGameController* miniGameArrowController = nullptr;
        /// Only its pause between launches is read, for the wait after the flight.
        std::shared_ptr<const GameFrame::RewardFlyingAnimationData> rewardFlyingAnimationData{};
        /// Optional: without it no coins fly, and the earned path still waits before it loads.
        std::shared_ptr<GameFrame::RewardFlyingEvent> rewardFlyingEvent{};
        /// Appended to each amount shown.
        std::string iconCoinGlyph = "  <sprite=0>";
        /// Optional: the reward progress shown after a win.
        RewardHolderUI* rewardHolderUI = nullptr;
    };
    void Configure(const Authoring& authoring);

    std::int32_t BaseMoneyForLevel() const { return _baseMoneyForLevel; }
    /// Stores the base and shows it on the page's coin counter; while the page is open the
    /// amounts are worked out again with the last multiplier.
    void SetBaseMoneyForLevel(std::int32_t value);

    void SetActivate(bool value, const GameFrame::PageParameters& parameters) override;

    /// Pays the reward of a won level and loads the next one, or reloads a lost one.
    void LoadLevel(std::int32_t reward);
    /// Reloads the current level; no coins change. For a control of the authoring data.
    void ReloadCurrentLevelAndClaimReward();
    void OnLevelChanged(const GameFrame::LevelData& eventData);
    void HandleUserEarnedCoinsReward(bool isEarned);
    void HandleUserEarnedExtraLifeReward(bool isEarned);

    // What the page shows, for the automation driver and tests.
    bool IsWin() const { return _isWin; }
    std::int32_t MoneyForLevel() const { return _moneyForLevel; }
    /// The multiplier the amounts were last worked out with, while the page is open.
    std::optional<float> Multiplier() const { return _multiplier; }
    engine::ui::Button* ButtonLoadLevel() const { return _buttonLoadLevel.Get(); }
    engine::ui::Button* ButtonClaimRewardWin() const { return _buttonClaimRewardWin.Get(); }
    engine::ui::Button* ButtonClaimRewardLose() const { return _buttonClaimRewardLose.Get(); }
    engine::ui::Text* TextClaimRewardWin() const { return _textClaimRewardWin.Get(); }
    engine::ui::Text* TextClaimRewardLose() const { return _textClaimRewardLose.Get(); }
    engine::ui::Text* LevelText() const { return _levelText.Get(); }

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Open(const GameFrame::PageParameters& parameters);
    void Close();
    void ShowCaption();
    void UnsubscribeRewardHandlers();
    void IncreaseReward();
    void LoadLeavelWithoutAddtionalReward();
    void SetActiveButtonsInteractables(bool isInterractable);
    engine::Routine ButtonsBecomeUsable();
    void SetScore(bool isGameWin);
    void UpdateScore(float multiplier);
    engine::Routine CoinsRewardRoutine(bool isEarned);
    engine::Routine ExtraLifeRewardRoutine();
    /// What is left to pay for the level to have paid levelTotal, given what it credited.
    std::int32_t RewardStillDue(std::int32_t levelTotal) const;
    void StartRewardRoutine(engine::Routine routine);
    void SetClaimButtonsInteractable(bool interactable);
    void SetClaimButtonsShown(bool shown);
    void SetContinueShown(bool shown);

    std::shared_ptr<GameFrame::ScoreData> _playerData;
    std::shared_ptr<GameFrame::LevelManagerData> _levelManagerData;
    std::shared_ptr<GameFrame::LevelChangedEvent> _levelChangedEvent;
    engine::Ref<GameFrame::GameController> _gameController;
    engine::Ref<engine::ui::Text> _levelText;
    engine::Ref<GameFrame::RewardFlyingCounterUpdater> _rewardFlyingCounterUpdater;
    engine::Ref<engine::ui::Button> _buttonLoadLevel;
    engine::Ref<engine::ui::Button> _buttonClaimRewardLose;
    engine::Ref<engine::ui::Button> _buttonClaimRewardWin;
    engine::Ref<engine::ui::Text> _textClaimRewardWin;
    engine::Ref<engine::ui::Text> _textClaimRewardLose;
    engine::Ref<engine::GameObject> _winPanel;
    engine::Ref<engine::GameObject> _losePanel;
    std::shared_ptr<GameFrame::AudioDataManager> _audioDataManager;
    engine::Ref<GameFrame::AdvController> _advController;
    engine::Ref<MG::Arrow::MGArrowGameController> _miniGameArrowController;
    std::shared_ptr<const GameFrame::RewardFlyingAnimationData> _rewardFlyingAnimationData;
    std::shared_ptr<GameFrame::RewardFlyingEvent> _rewardFlyingEvent;
    bool _isWin = false;
    std::int32_t _baseMoneyForLevel = 0;
    std::int32_t _moneyForLevel = 0;
    /// The running level's promised coins, the least its base can be.
    std::int32_t _levelMoneyToEarn = 0;
    std::string _iconCoinGlyph = "  <sprite=0>";

    engine::Ref<RewardHolderUI> _rewardHolderUI;
    /// The multiplier of the last amounts shown in this opening; empty while closed.
    std::optional<float> _multiplier;
    engine::RoutineHandle _buttonsRoutine;
    engine::RoutineHandle _rewardRoutine;
    /// Set by the first load of an opening: a second one (continue pressed during the earned
    /// wait) would skip a level and pay twice.
    bool _loadedThisOpening = false;
    /// Whether this opening showed the reward progress, which its close then moves on.
    bool _rewardProgressShown = false;
};
