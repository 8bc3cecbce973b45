#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "fight/StartFightAnimation/CharacterPanel.h"

namespace GameFrame {
class AudioDataManager;
}
namespace FightSystem {
class FightEvent;
}
namespace FightSystem::Characters {
class Character;
}

namespace FightSystem::StartFightAnimation {

/// The versus panel of the player's fights: the two billets slide in from the sides, the versus
/// image fades in between them, the armies' numbers follow the fight live, and at the end the
/// billets slide out and the image fades away. Fights between two enemies leave it alone.
/// It listens to the shared fight counter: it shows when the player's character or its opponent
/// enters a fight, and hides only when the player's character leaves its fight (an enemy that
/// joined the player's fight and lost leaves the panel of the running fight up).
class FightPanel : public engine::Component {
  public:
    static constexpr float kPlayerShownX = -250.0f;  ///< [canvas units]
    static constexpr float kEnemyShownX = 250.0f;
    static constexpr float kPlayerHiddenX = -600.0f;
    static constexpr float kEnemyHiddenX = 600.0f;

    struct Authoring {
        CharacterPanel playerbillet;
        CharacterPanel enemyBillet;
        std::shared_ptr<GameFrame::AudioDataManager> audioDataManager;
        std::shared_ptr<FightEvent>
            fightEvent;  ///< The shared fight counter, whose entries it hears.
        engine::Ref<engine::ui::Image> versusImage;
        float moveTime = 0.5f;  ///< A billet slide. [s, >= 0]
        float fadeTime = 0.5f;  ///< A fade of the versus image. [s, >= 0]
    };
    void Configure(const Authoring& authoring);

    void ShowFightPanel(Characters::Character* firstCharacter,
                        Characters::Character* secondCharacter);
    void HideFightPanel();
    bool IsShowing() const { return _isActive; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void CharacterEntered(Characters::Character& character, Characters::Character& opponent);
    void CharacterLeft(Characters::Character& character);
    engine::Tween TweenAnimation(engine::ui::RectTransform* imageTransform, float position,
                                 std::function<void()> callback);
    void FadeVersus(float endValue, float duration);
    static void ShowArmy(const CharacterPanel& billet, const Characters::Character* character);

    CharacterPanel _playerbillet;
    CharacterPanel _enemyBillet;
    std::shared_ptr<GameFrame::AudioDataManager> _audioDataManager;
    std::shared_ptr<FightEvent> _fightEvent;
    engine::Ref<engine::ui::Image> _versusImage;
    float _moveTime = 0.5f;
    float _fadeTime = 0.5f;
    engine::Ref<Characters::Character> _playerCharacter;
    engine::Ref<Characters::Character> _enemyCharacter;
    engine::Tween _playerTween;
    engine::Tween _enemyTween;
    engine::Tween _fadeTween;
    bool _isActive = false;
};

}  // namespace FightSystem::StartFightAnimation
