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

/// The end-of-level page, opened by GameController with [isWin, coins] when a level ends. It
/// shows the outcome, runs the arrow mini-game whose multiplier drives the claim amount, asks
/// the advertising facade for a rewarded advertisement on a claim, and moves on to the next
/// level after a win or the same level after a loss; the continue button, shown 2 s after the
/// page opened, moves on without an additional reward.
class EndGamePageUI : public GameFrame::PageUI {
  public:
    static constexpr int kClaimsUsableAfterMilliseconds = 100;
    static constexpr int kContinueShownAfterMoreMilliseconds = 1900;
    static constexpr float kExtraWaitAfterFlyingSeconds = 2.0f;

    // Authoring data.
    void SetPlayerData(std::shared_ptr<GameFrame::ScoreData> data) {
        _playerData = std::move(data);
    }
    void SetLevelManagerData(std::shared_ptr<GameFrame::LevelManagerData> data) {
        _levelManagerData = std::move(data);
    }
    void SetLevelChangedEvent(std::shared_ptr<GameFrame::LevelChangedEvent> channel) {
        _levelChangedEvent = std::move(channel);
    }
    void SetGameController(GameFrame::GameController* controller) {
        _gameController.Reset(controller);
    }
    void SetLevelText(engine::ui::Text* text);
    void SetRewardFlyingCounterUpdater(GameFrame::RewardFlyingCounterUpdater* counter) {
        _rewardFlyingCounterUpdater.Reset(counter);
    }
    void SetButtonLoadLevel(engine::ui::Button* button);
    void SetButtonClaimRewardLose(engine::ui::Button* button);
    void SetButtonClaimRewardWin(engine::ui::Button* button);
    void SetTextClaimRewardWin(engine::ui::Text* text);
    void SetTextClaimRewardLose(engine::ui::Text* text);
    void SetWinPanel(engine::GameObject* panel) { _winPanel.Reset(panel); }
    void SetLosePanel(engine::GameObject* panel) { _losePanel.Reset(panel); }
    void SetAudioDataManager(std::shared_ptr<GameFrame::AudioDataManager> audio) {
        _audioDataManager = std::move(audio);
    }
    void SetAdvController(GameFrame::AdvController* adv) { _advController.Reset(adv); }
    void SetMiniGameArrowController(MG::Arrow::MGArrowGameController* game) {
        _miniGameArrowController.Reset(game);
    }
    void SetRewardFlyingAnimationData(std::shared_ptr<GameFrame::RewardFlyingAnimationData> data) {
        _rewardFlyingAnimationData = std::move(data);
    }
    /// May stay empty: then no coins fly, and the earned path still waits before it loads.
    void SetRewardFlyingEvent(std::shared_ptr<GameFrame::RewardFlyingEvent> channel) {
        _rewardFlyingEvent = std::move(channel);
    }
    void SetIconCoinGlyph(std::string glyph) { _iconCoinGlyph = std::move(glyph); }
    /// The reward progress shown after a win; may stay empty.
    void SetRewardHolderUI(RewardHolderUI* progress) { _rewardHolderUI.Reset(progress); }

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
    std::shared_ptr<GameFrame::RewardFlyingAnimationData> _rewardFlyingAnimationData;
    std::shared_ptr<GameFrame::RewardFlyingEvent> _rewardFlyingEvent;
    bool _isWin = false;
    std::int32_t _baseMoneyForLevel = 0;
    std::int32_t _moneyForLevel = 0;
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
