/*
 * Slides two billets in when a fight involving a player character begins, keeps their army numbers
 * current, and slides them out when that character leaves. Entries and departures arrive through
 * the fight event's callbacks, held between OnEnable and OnDisable. ShowFightPanel sorts the pair
 * into player and enemy and starts the tweens; Update then polls both armies while _isActive is
 * set. That flag also blocks a second showing until HideFightPanel clears it.
 */
#include "fight/StartFightAnimation/FightPanel.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "fight/Characters/Character.h"
#include "fight/FightEvent.h"
#include "fight/Monsters/MonstersController.h"
#include "frame/sound/AudioDataManager.h"
#include "units/LabelClearance.h"

namespace FightSystem::StartFightAnimation {
namespace {

// Accepts null, so ShowFightPanel can test both of its arguments without checking them first.
bool IsPlayer(const Characters::Character* character) {
    return character != nullptr && character->IsPlayerCharacter();
}

}  // namespace

void FightPanel::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    _playerbillet = authoring.playerbillet;
    _enemyBillet = authoring.enemyBillet;
    _audioDataManager = authoring.audioDataManager;
    _fightEvent = authoring.fightEvent;
    _versusImage = authoring.versusImage;
    _moveTime = authoring.moveTime;
    _fadeTime = authoring.fadeTime;
}

// The same two handlers are added here and removed in OnDisable; keep the pairs matched when
// adding another event.
void FightPanel::OnEnable() {
    if (_fightEvent != nullptr) {
        _fightEvent->OnCharacterEntered.Add(this, &FightPanel::CharacterEntered);
        _fightEvent->OnCharacterLeft.Add(this, &FightPanel::CharacterLeft);
    }
}

void FightPanel::OnDisable() {
    if (_fightEvent != nullptr) {
        _fightEvent->OnCharacterEntered.Remove(this, &FightPanel::CharacterEntered);
        _fightEvent->OnCharacterLeft.Remove(this, &FightPanel::CharacterLeft);
    }
}

void FightPanel::CharacterEntered(Characters::Character& character,
                                  Characters::Character& opponent) {
    ShowFightPanel(&character, &opponent);
}

// _playerCharacter still refers to the last fight's character after hiding, so the _isActive test
// is what stops a later departure from hiding the panel again.
void FightPanel::CharacterLeft(Characters::Character& character) {
    // Only the player's own leaving ends the fight the panel shows.
    if (_isActive && &character == _playerCharacter.Get()) {
        HideFightPanel();
    }
}

void FightPanel::ShowFightPanel(Characters::Character* firstCharacter,
                                Characters::Character* secondCharacter) {
    // While a fight is shown, further entries are ignored, so a second opponent does not replace
    // the billets or replay the sound. One player character among the two is enough to go on, even
    // if the other pointer is null.
    if (_isActive || (!IsPlayer(firstCharacter) && !IsPlayer(secondCharacter))) {
        return;
    }
    if (_audioDataManager != nullptr) {
        _audioDataManager->PlayBattleStart();
    }
    // The callers may pass the two in either order. For (enemy, player) this is false, so the
    // second argument becomes the player and the first the enemy; if both were player characters,
    // the first would take the player's side.
    const bool firstIsPlayer = IsPlayer(firstCharacter);
    _playerCharacter.Reset(firstIsPlayer ? firstCharacter : secondCharacter);
    _enemyCharacter.Reset(firstIsPlayer ? secondCharacter : firstCharacter);
    _playerbillet.SetAvatar(_playerCharacter ? _playerCharacter->Avatar() : std::string());
    _enemyBillet.SetAvatar(_enemyCharacter ? _enemyCharacter->Avatar() : std::string());
    _playerTween.Kill();
    _enemyTween.Kill();
    if (engine::ui::RectTransform* player = _playerbillet.rectTransform.Get()) {
        // The versus image waits for this slide to complete. With the default 0.5 s for each time,
        // it starts to appear at 0.5 s and is fully visible at 1 s. Without a transform on the
        // player's billet, no fade-in is started.
        _playerTween = engine::ui::TweenAnchorPosX(*player, kPlayerShownX, _moveTime)
                           .SetEase(engine::Ease::Linear)
                           .OnComplete([this] { FadeVersus(1.0f, _fadeTime); });
    }
    if (engine::ui::RectTransform* enemy = _enemyBillet.rectTransform.Get()) {
        _enemyTween = engine::ui::TweenAnchorPosX(*enemy, kEnemyShownX, _moveTime)
                          .SetEase(engine::Ease::Linear);
    }
    // Set as soon as the slides start, not when they end, so the numbers are already updated while
    // the billets are moving in.
    _isActive = true;
    // Claims the bottom area from the label clearance service; HideFightPanel gives it back, so
    // the two calls must stay paired.
    scene().Service<Monsters::LabelClearance>().SetBottomTaken(true);
}

// Both slides and the fade start together here, unlike the staggered opening. The character
// references are kept; clearing _isActive is what stops Update from reading them, so the billets
// leave with their last numbers.
void FightPanel::HideFightPanel() {
    TweenAnimation(_playerbillet.rectTransform.Get(), kPlayerHiddenX, nullptr);
    TweenAnimation(_enemyBillet.rectTransform.Get(), kEnemyHiddenX, nullptr);
    FadeVersus(0.0f, _fadeTime);
    _isActive = false;
    scene().Service<Monsters::LabelClearance>().SetBottomTaken(false);
}

engine::Tween FightPanel::TweenAnimation(engine::ui::RectTransform* imageTransform, float position,
                                         std::function<void()> callback) {
    if (imageTransform == nullptr) {
        return {};
    }
    _enemyTween = engine::ui::TweenAnchorPosX(*imageTransform, position, _moveTime)
                      .SetEase(engine::Ease::Linear)
                      .OnComplete([callback = std::move(callback)] {
                          // HideFightPanel passes nullptr, which makes an empty std::function, and
                          // calling an empty one would throw.
                          if (callback) {
                              callback();
                          }
                      });
    return _enemyTween;
}

void FightPanel::FadeVersus(float endValue, float duration) {
    // A fade still running toward the other value is stopped first, so two tweens do not drive the
    // image's alpha at once.
    _fadeTween.Kill();
    if (engine::ui::Image* versus = _versusImage.Get()) {
        _fadeTween = engine::ui::TweenFade(*versus, endValue, duration);
    }
}

// Without a character or an army the billet keeps the numbers it had; they are not reset to zero.
void FightPanel::ShowArmy(const CharacterPanel& billet, const Characters::Character* character) {
    const Monsters::MonstersController* army =
        character ? character->MonstersController() : nullptr;
    if (army != nullptr) {
        billet.SetHealth(army->Health());
        billet.SetStrong(army->Strenth());
    }
}

void FightPanel::Update() {
    if (_isActive) {
        ShowArmy(_playerbillet, _playerCharacter.Get());
        ShowArmy(_enemyBillet, _enemyCharacter.Get());
    }
}

}  // namespace FightSystem::StartFightAnimation
