#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "units/ArmyLeader.h"
#include "units/IAttacking.h"

namespace engine {
class NavMeshAgent;
}

namespace FightSystem::Monsters {

class Monster;

/// The attack behaviour of melee monsters: it picks the nearest living monster of the enemy
/// character's army, walks to it over the navigation mesh and, once within reach, strikes it once
/// a second until it dies, then picks the next nearest.
class MeleeMonsterAttack : public engine::Component, public IAttacking {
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
    bool IsApproaching() const { return IsRoutineRunning(_approachRoutine); }
    bool IsStriking() const { return IsRoutineRunning(_strikeRoutine); }

    void OnDisable() override;

  private:
    void StopRoutines();
    bool WithinReach() const;
    engine::Routine ApproachRoutine();
    engine::Routine StrikeRoutine();

    engine::Ref<MonsterAnimatorController> _animatorController;
    engine::Ref<ArmyLeader> _attackedCharacter;
    engine::Ref<Monster> _targetMonster;
    engine::RoutineHandle _approachRoutine;
    engine::RoutineHandle _strikeRoutine;
    engine::Ref<engine::ParticleSystem> _attackParticle;
    engine::Ref<engine::NavMeshAgent> _agent;
    std::shared_ptr<GameFrame::AudioDataManager> _audioDataManager;
    float _damage = 0;
    float _attackRange = 2;    ///< Reach; a target exactly this far is out of reach. [world units]
    float _attackDelayed = 1;  ///< From reaching the target to the first strike, and between. [s]
    bool _isDeath = false;
};

}  // namespace FightSystem::Monsters
