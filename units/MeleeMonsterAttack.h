#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "units/IAttacking.h"

namespace FightSystem::Monsters {

/// The attack behaviour of melee monsters: it walks to the nearest monster of the enemy's army and
/// strikes it. It keeps what the monster hands it; choosing targets and hitting them need the
/// enemy's army, which comes with the fight's army controller.
class MeleeMonsterAttack : public engine::Component, public IAttacking {
  public:
    void SetCharacter(Characters::Character* character) override;
    void SetParticle(engine::ParticleSystem* particle) override;
    void SetAnimatorController(MonsterAnimatorController* controller) override;
    void SetAudioDataManager(GameFrame::AudioDataManager* manager) override;
    void SetDamage(float damage) override { _damage = damage; }
    void SetNewTarget() override {}
    void StartAttack() override {}
    void PlayParticle() override {}
    void Death() override;

    Characters::Character* AttackedCharacter() const { return _attackedCharacter.Get(); }
    float Damage() const { return _damage; }
    bool IsDeath() const { return _isDeath; }

  private:
    engine::Ref<MonsterAnimatorController> _animatorController;
    engine::Ref<Characters::Character> _attackedCharacter;
    engine::Ref<engine::ParticleSystem> _attackParticle;
    GameFrame::AudioDataManager* _audioDataManager = nullptr;
    float _damage = 0;
    bool _isDeath = false;
};

}  // namespace FightSystem::Monsters
