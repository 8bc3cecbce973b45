#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "units/ArmyLeader.h"

namespace engine {
class ParticleSystem;
}
namespace GameFrame {
class AudioDataManager;
}

namespace FightSystem::Monsters {

class Monster;
class MonsterAnimatorController;

/// What a monster hands its attack behaviour: the authoring it is added with, and what every
/// later fight hands over again.
struct AttackAuthoring {
    MonsterAnimatorController* animatorController = nullptr;
    /// The enemy character whose living monsters are the targets.
    ArmyLeader* character = nullptr;
    std::shared_ptr<GameFrame::AudioDataManager> audioDataManager;
    float damage = 0;  ///< Of one hit. [health points, >= 0]
    /// The attack effect; the ranged behaviour flies it to the target.
    engine::ParticleSystem* particle = nullptr;
};

/// A monster's attack behaviour. The monster adds one to itself, configured, when it first
/// enters a fight, and hands it its tools again at each later fight. This base holds the tools
/// and the target choice: among the enemy character's living monsters, by the rule of the
/// derived behaviour, choosing again when the target dies; the derived behaviour attacks.
class MonsterAttack : public engine::Component {
  public:
    static constexpr bool kOnePerObject = true;
    using Authoring = AttackAuthoring;
    void Configure(const Authoring& tools) {
        ExpectAuthoringBeforeAwake();
        HandOver(tools);
    }

    /// Takes every tool for the next fight.
    void HandOver(const AttackAuthoring& tools);
    /// Chooses a target among the enemy's living monsters and attacks it; idles when there is
    /// none.
    void SetNewTarget();
    /// Attacks the current target, choosing one first if there is none.
    void StartAttack();
    /// The visible attack moment, driven by the attack animation.
    virtual void PlayParticle() = 0;
    /// Stops attacking for good.
    virtual void Death();

    ArmyLeader* AttackedCharacter() const { return _attackedCharacter.Get(); }
    Monster* TargetMonster() const { return _targetMonster.Get(); }
    float Damage() const { return _damage; }
    bool IsDeath() const { return _isDeath; }

    void OnDisable() override;

  protected:
    MonsterAttack() = default;

    /// The target among the candidates, which are never empty.
    virtual Monster* ChooseTarget(const std::vector<Monster*>& candidates) = 0;
    /// Starts the attack on the current target, which exists.
    virtual void AttackTarget() = 0;
    /// Stops the attack's routines; the target stays.
    virtual void StopAttacking() = 0;

    MonsterAnimatorController* AnimatorController() const { return _animatorController.Get(); }
    engine::ParticleSystem* AttackParticle() const { return _attackParticle.Get(); }
    GameFrame::AudioDataManager* AudioDataManager() const { return _audioDataManager.get(); }

  private:
    engine::Ref<MonsterAnimatorController> _animatorController;
    engine::Ref<ArmyLeader> _attackedCharacter;
    std::shared_ptr<GameFrame::AudioDataManager> _audioDataManager;
    float _damage = 0;
    engine::Ref<engine::ParticleSystem> _attackParticle;
    engine::Ref<Monster> _targetMonster;
    bool _isDeath = false;
};

}  // namespace FightSystem::Monsters
