/*
 * Turns a finished level into a payout and a level load. While the page is open, each multiplier
 * the mini-game reports is applied to the base money, and the product is kept for the claim. A
 * claim hides the claim buttons, stops the mini-game and asks for a rewarded break; the facade's
 * answer starts a routine that ends in LoadLevel, while the continue button goes there directly.
 * LoadLevel acts once per opening, so whichever path arrives first decides what is paid. Open and
 * Close pair the mini-game and reward subscriptions, while OnEnable and OnDisable pair the buttons
 * and the level events.
 */
#include "level_end/EndGamePageUI.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Assert.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

using Int32Limits = std::numeric_limits<std::int32_t>;

// Saturates instead of wrapping: a total of 2147483647 plus a reward of 10, added in 64 bits,
// comes back as 2147483647.
std::int32_t ClampToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, Int32Limits::min(), Int32Limits::max()));
}

/// base × multiplier in single precision, cut toward zero; held inside the 32-bit range (and 0
/// for a product that is not a number) instead of an undefined conversion.
std::int32_t MultipliedMoney(std::int32_t base, float multiplier) {
    // A base of 25 at 1.5 gives 37.5, which the final cast cuts to 37. A float holds whole numbers
    // exactly only up to 16777216, so a larger base may be rounded before it is multiplied.
    const float product = static_cast<float>(base) * multiplier;
    if (std::isnan(product)) {
        return 0;
    }
    // The 32-bit maximum has no exact float and rounds up to 2147483648, so the comparison must
    // include equality: that value itself no longer fits. The next float below it, 2147483520,
    // converts without trouble.
    if (product >= static_cast<float>(Int32Limits::max())) {
        return Int32Limits::max();
    }
    if (product <= static_cast<float>(Int32Limits::min())) {
        return Int32Limits::min();
    }
    return static_cast<std::int32_t>(product);
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

}  // namespace

// The asserts come before the first assignment and cover the required references. The flying event
// and the reward progress are left out of them because both are optional, and the code that uses
// them tests for their absence.
void EndGamePageUI::Configure(const Authoring& authoring) {
    PageUI::Configure(authoring.page);
    ENGINE_ASSERT(authoring.playerData && authoring.levelManagerData &&
                      authoring.levelChangedEvent && authoring.rewardFlyingAnimationData &&
                      authoring.audioDataManager,
                  "end page: a data asset is missing");
    ENGINE_ASSERT(authoring.gameController && authoring.advController &&
                      authoring.miniGameArrowController && authoring.rewardFlyingCounterUpdater,
                  "end page: the game controller, the facade, the mini-game or the counter is "
                  "missing");
    ENGINE_ASSERT(authoring.buttonLoadLevel && authoring.buttonClaimRewardLose &&
                      authoring.buttonClaimRewardWin && authoring.textClaimRewardWin &&
                      authoring.textClaimRewardLose && authoring.levelText && authoring.winPanel &&
                      authoring.losePanel,
                  "end page: a button, text or panel is missing");
    _playerData = authoring.playerData;
    _levelManagerData = authoring.levelManagerData;
    _levelChangedEvent = authoring.levelChangedEvent;
    _gameController.Reset(authoring.gameController);
    _levelText.Reset(authoring.levelText);
    _rewardFlyingCounterUpdater.Reset(authoring.rewardFlyingCounterUpdater);
    _buttonLoadLevel.Reset(authoring.buttonLoadLevel);
    _buttonClaimRewardLose.Reset(authoring.buttonClaimRewardLose);
    _buttonClaimRewardWin.Reset(authoring.buttonClaimRewardWin);
    _textClaimRewardWin.Reset(authoring.textClaimRewardWin);
    _textClaimRewardLose.Reset(authoring.textClaimRewardLose);
    _winPanel.Reset(authoring.winPanel);
    _losePanel.Reset(authoring.losePanel);
    _audioDataManager = authoring.audioDataManager;
    _advController.Reset(authoring.advController);
    _miniGameArrowController.Reset(authoring.miniGameArrowController);
    _rewardFlyingAnimationData = authoring.rewardFlyingAnimationData;
    _rewardFlyingEvent = authoring.rewardFlyingEvent;
    _iconCoinGlyph = authoring.iconCoinGlyph;
    _rewardHolderUI.Reset(authoring.rewardHolderUI);
}

// Both claim buttons lead to the same handler, since the outcome is already held in _isWin. The
// facade's reward event is not joined here: which handler it needs is known only once Open has
// read the outcome.
void EndGamePageUI::OnEnable() {
    if (engine::ui::Button* button = _buttonLoadLevel.Get()) {
        button->OnClick.Add(this, &EndGamePageUI::LoadLeavelWithoutAddtionalReward);
    }
    if (engine::ui::Button* button = _buttonClaimRewardLose.Get()) {
        button->OnClick.Add(this, &EndGamePageUI::IncreaseReward);
    }
    if (engine::ui::Button* button = _buttonClaimRewardWin.Get()) {
        button->OnClick.Add(this, &EndGamePageUI::IncreaseReward);
    }
    if (GameFrame::GameController* controller = _gameController.Get();
        controller && controller->GameIsFinished()) {
        controller->GameIsFinished()->OnGameFinished.Add(this, &EndGamePageUI::SetScore);
    }
    if (_levelChangedEvent) {
        _levelChangedEvent->OnLevelChanged.Add(this, &EndGamePageUI::OnLevelChanged);
    }
}

// Mirrors OnEnable entry by entry; a listener added there needs its removal here, or the next
// enable would register it twice.
void EndGamePageUI::OnDisable() {
    if (engine::ui::Button* button = _buttonLoadLevel.Get()) {
        button->OnClick.Remove(this, &EndGamePageUI::LoadLeavelWithoutAddtionalReward);
    }
    if (engine::ui::Button* button = _buttonClaimRewardLose.Get()) {
        button->OnClick.Remove(this, &EndGamePageUI::IncreaseReward);
    }
    if (engine::ui::Button* button = _buttonClaimRewardWin.Get()) {
        button->OnClick.Remove(this, &EndGamePageUI::IncreaseReward);
    }
    if (GameFrame::GameController* controller = _gameController.Get();
        controller && controller->GameIsFinished()) {
        controller->GameIsFinished()->OnGameFinished.Remove(this, &EndGamePageUI::SetScore);
    }
    if (_levelChangedEvent) {
        _levelChangedEvent->OnLevelChanged.Remove(this, &EndGamePageUI::OnLevelChanged);
    }
}

void EndGamePageUI::SetBaseMoneyForLevel(std::int32_t value) {
    _baseMoneyForLevel = value;
    if (GameFrame::RewardFlyingCounterUpdater* counter = _rewardFlyingCounterUpdater.Get()) {
        counter->UpdateRewardCounter(std::to_string(value));
    }
    // The game controller opens the page before this page hears the end of the level and
    // takes its new base: the amounts on show must not keep the old one.
    if (isActivated && _multiplier) {
        // With a multiplier of 2, a base that rises from 100 to 150 moves the claim from 200 to
        // 300. Before the mini-game has reported a multiplier there is no amount to refresh, so
        // this step is skipped.
        UpdateScore(*_multiplier);
    }
}

void EndGamePageUI::SetActivate(bool value, const GameFrame::PageParameters& parameters) {
    PageUI::SetActivate(value, parameters);
    if (value) {
        Open(parameters);
    } else {
        Close();
    }
}

void EndGamePageUI::Open(const GameFrame::PageParameters& parameters) {
    // An opening without a usable first parameter counts as a loss, which pays no coins.
    _isWin = GameFrame::BoolAt(parameters, 0).value_or(false);
    // Arms LoadLevel again. Without this reset the page could move on only after its first
    // opening.
    _loadedThisOpening = false;
    ShowCaption();
    SetShown(_winPanel.Get(), _isWin);
    SetShown(_losePanel.Get(), !_isWin);
    // A loss offers no coins, so the page shows none.
    if (GameFrame::RewardFlyingCounterUpdater* counter = _rewardFlyingCounterUpdater.Get()) {
        counter->gameObject().SetActive(_isWin);
    }
    SetClaimButtonsShown(true);
    // OnLevelChanged leaves the continue button shown, so it has to be hidden again here until the
    // delayed routine brings it back.
    SetContinueShown(false);
    // A loss offers another try, not coins: no multiplier to play for.
    if (MG::Arrow::MGArrowGameController* game = _miniGameArrowController.Get(); game && _isWin) {
        // Listening before the start shows the starting sector's amount at once; the removal
        // first keeps a second opening from listening twice.
        game->OnGameStateChanged.Remove(this, &EndGamePageUI::UpdateScore);
        game->OnGameStateChanged.Add(this, &EndGamePageUI::UpdateScore);
        game->StartMinigame();
    }
    if (_audioDataManager) {
        if (_isWin) {
            _audioDataManager->PlayWin();
        } else {
            _audioDataManager->PlayLoose();
        }
    }
    if (GameFrame::AdvController* adv = _advController.Get()) {
        // Clearing both handlers before adding one leaves exactly the handler for this outcome,
        // even if the previous opening had the other outcome and was never closed.
        UnsubscribeRewardHandlers();
        if (_isWin) {
            adv->OnGetReward.Add(this, &EndGamePageUI::HandleUserEarnedCoinsReward);
        } else {
            adv->OnGetReward.Add(this, &EndGamePageUI::HandleUserEarnedExtraLifeReward);
        }
    }
    // Restarts the delay from zero: the claim buttons are shown already but react only after the
    // first wait.
    SetActiveButtonsInteractables(true);
    if (RewardHolderUI* progress = _rewardHolderUI.Get(); progress && _isWin) {
        // A repeated opening without a close must not start the fill again. The empty callback is
        // allowed, because IncreaseRewardValue tests it before calling.
        if (!_rewardProgressShown) {
            progress->IncreaseRewardValue({});
        }
        _rewardProgressShown = true;
    }
}

void EndGamePageUI::Close() {
    SetActiveButtonsInteractables(false);
    if (MG::Arrow::MGArrowGameController* game = _miniGameArrowController.Get()) {
        game->StopMinigame(true);
        game->OnGameStateChanged.Remove(this, &EndGamePageUI::UpdateScore);
    }
    // Both handlers: an opening after a win and one after a loss may have come one after the
    // other without a close between them.
    UnsubscribeRewardHandlers();
    // A payout still waiting must not load a level from a page that has closed, so its routine is
    // dropped together with the load at its end.
    if (_rewardRoutine) {
        StopRoutine(_rewardRoutine);
        _rewardRoutine = {};
    }
    // With no multiplier stored, a base that arrives after the close changes the counter but no
    // longer recalculates the claim amount.
    _multiplier.reset();
    if (_rewardProgressShown) {
        // Cleared before the call, so one showing moves the progress on by one step at most,
        // however often the page is closed.
        _rewardProgressShown = false;
        if (RewardHolderUI* progress = _rewardHolderUI.Get()) {
            progress->MoveOnAfterShowing();
        }
    }
}

// Level index 0 reads "Level 1", and random mode leaves the caption blank because the index then
// names no level in a sequence. The index is widened before 1 is added, so the largest index
// cannot overflow.
void EndGamePageUI::ShowCaption() {
    engine::ui::Text* text = _levelText.Get();
    if (text == nullptr || !_levelManagerData) {
        return;
    }
    // Players count levels from 1.
    text->SetText(
        _levelManagerData->LevelRandomMode()
            ? std::string()
            : "Level " +
                  std::to_string(static_cast<std::int64_t>(_levelManagerData->LevelIndex()) + 1));
}

void EndGamePageUI::UnsubscribeRewardHandlers() {
    if (GameFrame::AdvController* adv = _advController.Get()) {
        adv->OnGetReward.Remove(this, &EndGamePageUI::HandleUserEarnedCoinsReward);
        adv->OnGetReward.Remove(this, &EndGamePageUI::HandleUserEarnedExtraLifeReward);
    }
}

// Nothing is paid here. The buttons are hidden first, so a second press cannot ask for another
// break, and the mini-game is stopped so that the amount on show is the one claimed. The answer
// comes back through OnGetReward to the handler Open chose.
void EndGamePageUI::IncreaseReward() {
    SetClaimButtonsShown(false);
    if (MG::Arrow::MGArrowGameController* game = _miniGameArrowController.Get()) {
        game->StopMinigame(false);
    }
    if (GameFrame::AdvController* adv = _advController.Get()) {
        adv->ShowRewarded();
    }
}

void EndGamePageUI::LoadLeavelWithoutAddtionalReward() {
    // A zero reward leaves the stored total as it is, while LoadLevel still chooses between the
    // next and the same level.
    LoadLevel(0);
}

// Switching on is delayed through a routine, and switching off takes effect at once. Either way
// the earlier routine is stopped first, so two sets of delays never run side by side.
void EndGamePageUI::SetActiveButtonsInteractables(bool isInterractable) {
    // A close drops the steps still due, so a closed page never shows its continue button.
    if (_buttonsRoutine) {
        StopRoutine(_buttonsRoutine);
        _buttonsRoutine = {};
    }
    if (isInterractable) {
        _buttonsRoutine = StartRoutine(ButtonsBecomeUsable());
        return;
    }
    SetClaimButtonsInteractable(false);
    SetContinueShown(false);
}

engine::Routine EndGamePageUI::ButtonsBecomeUsable() {
    co_await engine::WaitMilliseconds(kClaimsUsableAfterMilliseconds);
    SetClaimButtonsInteractable(true);
    // This wait begins when the first one ends, so the continue button appears 100 + 1900 = 2000
    // ms after the start.
    co_await engine::WaitMilliseconds(kContinueShownAfterMoreMilliseconds);
    SetContinueShown(true);
}

void EndGamePageUI::SetScore(bool /*isGameWin*/) {
    // What the level earned, at least what it promises: a base of the whole coin total would
    // multiply the wallet at every claim.
    const std::int32_t earned = _playerData ? _playerData->LocalScore() : 0;
    // A level that promised 50 and earned 30 gets a base of 50; one that earned 80 gets 80.
    // Without the coin store the promise alone is the base.
    SetBaseMoneyForLevel(std::max(earned, _levelMoneyToEarn));
}

// Reached from the mini-game's event and from SetBaseMoneyForLevel. The multiplier is kept so that
// a later base can be applied to it, and _moneyForLevel is what CoinsRewardRoutine pays for a
// break watched to its end: a base of 50 at 3 gives 150.
void EndGamePageUI::UpdateScore(float multiplier) {
    _multiplier = multiplier;
    _moneyForLevel = MultipliedMoney(_baseMoneyForLevel, multiplier);
    const std::string amount = std::to_string(_moneyForLevel) + _iconCoinGlyph;
    if (engine::ui::Text* text = _textClaimRewardWin.Get()) {
        text->SetText(amount);
    }
}

// The work goes into a routine whose first step waits for the end of the frame, so no level is
// loaded inside the facade's callback.
void EndGamePageUI::HandleUserEarnedCoinsReward(bool isEarned) {
    StartRewardRoutine(CoinsRewardRoutine(isEarned));
}

// The flag is ignored because both answers lead to the same result: the lost level is loaded again
// and no coins change.
void EndGamePageUI::HandleUserEarnedExtraLifeReward(bool /*isEarned*/) {
    StartRewardRoutine(ExtraLifeRewardRoutine());
}

// Only one payout may be pending: a newer answer replaces the older routine, which would otherwise
// reach LoadLevel on its own.
void EndGamePageUI::StartRewardRoutine(engine::Routine routine) {
    if (_rewardRoutine) {
        StopRoutine(_rewardRoutine);
    }
    _rewardRoutine = StartRoutine(std::move(routine));
}

// Take a base of 50, a multiplier of 3 and 30 coins already credited. An earned claim totals 150,
// so 120 coins are announced; once a counter has credited them the level's coins stand at 150, and
// LoadLevel gets 0. If no counter did, LoadLevel gets the 120. A break closed early totals 50 and
// pays 20 with no flight.
engine::Routine EndGamePageUI::CoinsRewardRoutine(bool isEarned) {
    co_await engine::WaitEndOfFrame();
    // The level's whole reward: what the fight credited already is taken off what is paid now.
    const std::int32_t levelTotal = isEarned ? _moneyForLevel : _baseMoneyForLevel;
    // A multiplier of 1 or less adds nothing to the base, so there is no flight and no wait, and
    // the level loads straight away.
    if (isEarned && _moneyForLevel > _baseMoneyForLevel) {
        if (_rewardFlyingEvent) {
            const engine::ui::Text* text = _textClaimRewardWin.Get();
            const engine::Vec3 from = text ? text->transform().Position() : engine::Vec3(0.0f);
            // The game's coin counter credits the announced coins at once (and adds them to the
            // level's coins), so a kill during the flight or the wait after it keeps them.
            _rewardFlyingEvent->Raise(from, RewardStillDue(levelTotal), false);
        }
        const float delay =
            _rewardFlyingAnimationData ? _rewardFlyingAnimationData->DelayInSeconds() : 0.0f;
        // Holds back the level load while the coins fly: a launch delay of 0.5 s makes the wait
        // 2.5 s, and without animation data it is 2 s.
        co_await engine::WaitSeconds(delay + kExtraWaitAfterFlyingSeconds);
    }
    // Whatever no counter credited during the flight; nothing when one did.
    LoadLevel(RewardStillDue(levelTotal));
}

// A total of 50 with 80 coins credited would give -30 and is held at 0, so a payout never takes
// coins away. The subtraction is done in 64 bits so that it cannot overflow before the clamp.
std::int32_t EndGamePageUI::RewardStillDue(std::int32_t levelTotal) const {
    const std::int32_t credited = _playerData ? _playerData->LocalScore() : 0;
    return std::max<std::int32_t>(0,
                                  ClampToInt32(static_cast<std::int64_t>(levelTotal) - credited));
}

engine::Routine EndGamePageUI::ExtraLifeRewardRoutine() {
    co_await engine::WaitEndOfFrame();
    LoadLevel(0);
}

// The reward counts only after a win; after a loss the argument is ignored.
void EndGamePageUI::LoadLevel(std::int32_t reward) {
    if (_loadedThisOpening) {
        return;
    }
    // Set before any call to the controller, so a call that comes back here while the level is
    // loading returns at once.
    _loadedThisOpening = true;
    GameFrame::GameController* controller = _gameController.Get();
    if (_isWin) {
        if (_playerData) {
            // The total is updated before the next level is asked for, and the sum is widened so
            // that a full wallet stays at the maximum instead of turning negative.
            _playerData->SetScore(
                ClampToInt32(static_cast<std::int64_t>(_playerData->Score()) + reward));
        }
        if (controller) {
            controller->LoadNextLevel();
        }
    } else if (controller) {
        controller->ReloadCurrentLevel();
    }
    if (_playerData) {
        // Done for both outcomes: RewardStillDue subtracts these coins, so leftovers would shrink
        // what the next level pays.
        _playerData->SetLocalScore(0);
    }
}

// Does not go through LoadLevel, so it neither checks nor sets the once-per-opening mark.
void EndGamePageUI::ReloadCurrentLevelAndClaimReward() {
    if (GameFrame::GameController* controller = _gameController.Get()) {
        controller->ReloadCurrentLevel();
    }
}

// The promise is stored first because SetScore later uses it as the lower bound. Until the level
// ends, the promise also serves as the base.
void EndGamePageUI::OnLevelChanged(const GameFrame::LevelData& eventData) {
    _levelMoneyToEarn = eventData.moneyToEarn;
    SetContinueShown(true);
    SetBaseMoneyForLevel(eventData.moneyToEarn);
}

// Separate from SetClaimButtonsShown: during the first 100 ms of an opening the buttons are
// visible but do not react.
void EndGamePageUI::SetClaimButtonsInteractable(bool interactable) {
    if (engine::ui::Button* button = _buttonClaimRewardLose.Get()) {
        button->SetInteractable(interactable);
    }
    if (engine::ui::Button* button = _buttonClaimRewardWin.Get()) {
        button->SetInteractable(interactable);
    }
}

void EndGamePageUI::SetClaimButtonsShown(bool shown) {
    if (engine::ui::Button* button = _buttonClaimRewardWin.Get()) {
        button->gameObject().SetActive(shown);
    }
    if (engine::ui::Button* button = _buttonClaimRewardLose.Get()) {
        button->gameObject().SetActive(shown);
    }
}

// Continue has no separate interactable state here; it is held back by hiding the whole button.
void EndGamePageUI::SetContinueShown(bool shown) {
    if (engine::ui::Button* button = _buttonLoadLevel.Get()) {
        button->gameObject().SetActive(shown);
    }
}
