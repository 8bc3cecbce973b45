#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "units/ArmyLeader.h"
#include "units/IAttacking.h"

namespace FightSystem::Monsters {

class Monster;

/// The attack behaviour of ranged monsters: from where it was set out, it picks a random living
/// monster of the enemy character's army, turns to face it once and hits it once a second until
/// it dies, then picks again. The projectile the player sees flies from the monster to where the
/// target stood when the attack animation fired; the damage comes from the behaviour's own timer.
class RangedMonsterAttack : public engine::Component, public IAttacking {
  public:
    static constexpr bool kOnePerObject = true;
    using Authoring = AttackAuthoring;
    void Configure(const Authoring& tools) {
        ExpectAuthoringBeforeAwake();
        HandOver(tools);
    }

    void SetCharacter(ArmyLeader* character) override;
    void SetParticle(engine::ParticleSystem* particle) override;
    void SetAnimatorController(MonsterAnimatorController* controller) override;
    void SetAudioDataManager(std::shared_ptr<GameFrame::AudioDataManager> manager) override;
    void SetDamage(float damage) override { _damage = damage; }
    void SetNewTarget() override;
    void StartAttack() override;
    void PlayParticle() override;
    void Death() override;

    ArmyLeader* AttackedCharacter() const { return _attackedCharacter.Get(); }
    Monster* TargetMonster() const { return _targetMonster.Get(); }
    float Damage() const { return _damage; }
    bool IsDeath() const { return _isDeath; }
    bool IsShooting() const { return IsRoutineRunning(_shootRoutine); }

    void OnDisable() override;

  private:
    void StopShooting();
    void FaceTarget();
    void HideProjectile();
    engine::Routine ShootRoutine();

    engine::Ref<MonsterAnimatorController> _animatorController;
    engine::Ref<ArmyLeader> _attackedCharacter;
    engine::Ref<Monster> _targetMonster;
    engine::RoutineHandle _shootRoutine;
    /// The projectile: a child of the owner that rests at its local origin.
    engine::Ref<engine::ParticleSystem> _attackParticle;
    std::shared_ptr<GameFrame::AudioDataManager> _audioDataManager;
    engine::Tween _attackTween;  ///< The projectile's flight, or its hiding after it.
    float _attackDelayed = 1;    ///< From the start to the first hit, and between hits. [s]
    float _damage = 0;
    bool _isDeath = false;
};

}  // namespace FightSystem::Monsters
