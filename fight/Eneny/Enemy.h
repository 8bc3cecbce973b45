#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/tween/Tween.h"
#include "fight/Characters/Character.h"

class AnimatorController;
namespace engine {
class NavMeshAgent;
}
namespace engine::ui {
class OffScreenIndicator;
}
namespace FightSystem {
class BattleRoyale;
}

namespace FightSystem::Eneny {

/// An enemy character: it roams the navigation mesh inside the zone until it meets another
/// character, is removed after staying outside the zone too long, and at its death cries,
/// shrinks away and leaves a heart. The enemies of a start level stand idle.
class Enemy : public Characters::Character {
  public:
    static constexpr int kMaxDestinationDraws = 30;
    static constexpr float kDestinationSearchDistance = 1.0f;  ///< [world units]
    static constexpr float kRoamInterval = 5.0f;               ///< [s of game time]
    static constexpr float kArrivalSlack = 1.0f;               ///< [world units]

    struct Authoring {
        Characters::Character::Authoring character;
        engine::Ref<engine::NavMeshAgent> agent;              ///< Required.
        engine::Ref<AnimatorController> animationController;  ///< Required.
        engine::TemplatePtr heartTemplate;                    ///< The heart left at death.
        float scaleTime = 0.5f;                               ///< The shrink at death. [s, >= 0]
        float cryTime = 1.0f;            ///< From the loss to the shrink. [s, >= 0]
        float maxOutOfRangeTime = 5.0f;  ///< Longest stay outside the zone. [s, >= 0]
    };
    void Configure(const Authoring& authoring);

    /// The off-screen marker; the fight driver switches it off and on.
    engine::ui::OffScreenIndicator* Target() const { return _target.Get(); }
    /// Makes the enemy a start level's: no roaming, no zone watch.
    void SetIdel() { _isIdel = true; }
    void SetBattleRoyale(BattleRoyale* battleRoyale);
    bool IsIdel() const { return _isIdel; }
    bool IsDead() const { return _isDead; }
    float TimeOutOfRange() const { return _timeOutOfRange; }

    void StartFight(Characters::Character* otherCharacter) override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

  protected:
    void LoseFight() override;
    void WinFight() override;

  private:
    void UpdateMovePoint();
    bool MoveToPoint(const engine::Vec3& destination);
    engine::Routine Move();
    bool IsCameToPoint() const;
    /// The zone removes the enemy; a fight it was in ends for both sides.
    void LeaveZone();
    void LeaveHeart();

    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<AnimatorController> _animationController;
    engine::TemplatePtr _heartTemplate;
    float _scaleTime = 0.5f;
    float _cryTime = 1.0f;
    float _maxOutOfRangeTime = 5.0f;
    engine::Tween _deathTween;
    engine::Ref<engine::ui::OffScreenIndicator> _target;
    engine::Ref<BattleRoyale> _battleRoyale;
    float _timeOutOfRange = 0.0f;
    bool _isDead = false;
    bool _isIdel = false;
};

}  // namespace FightSystem::Eneny
