#pragma once

#include <memory>

namespace engine {
class ParticleSystem;
}
namespace GameFrame {
class AudioDataManager;
}

namespace FightSystem::Monsters {

class ArmyLeader;
class MonsterAnimatorController;

/// What a monster hands its attack behaviour: the authoring it is added with, and what every
/// later fight hands over again through the setters.
struct AttackAuthoring {
    MonsterAnimatorController* animatorController = nullptr;
    ArmyLeader* character = nullptr;
    std::shared_ptr<GameFrame::AudioDataManager> audioDataManager;
    float damage = 0;
    engine::ParticleSystem* particle = nullptr;
};

/// A monster's attack behaviour. The monster adds one to itself, configured, when it first
/// enters a fight, and hands it what it needs at each later fight, in the order of HandOver.
class IAttacking {
  public:
    virtual ~IAttacking() = default;

    /// Hands over every tool through the setters below.
    void HandOver(const AttackAuthoring& tools) {
        SetAnimatorController(tools.animatorController);
        SetCharacter(tools.character);
        SetAudioDataManager(tools.audioDataManager);
        SetDamage(tools.damage);
        SetParticle(tools.particle);
    }

    /// The enemy character whose living monsters are the targets.
    virtual void SetCharacter(ArmyLeader* character) = 0;
    /// The attack effect to play.
    virtual void SetParticle(engine::ParticleSystem* particle) = 0;
    /// The animation triggers to use.
    virtual void SetAnimatorController(MonsterAnimatorController* controller) = 0;
    /// The sound catalogue for attack sounds.
    virtual void SetAudioDataManager(std::shared_ptr<GameFrame::AudioDataManager> manager) = 0;
    /// Damage of one hit.
    virtual void SetDamage(float damage) = 0;
    /// Chooses a target among the enemy's living monsters and attacks it.
    virtual void SetNewTarget() = 0;
    /// Attacks the current target, choosing one first if there is none.
    virtual void StartAttack() = 0;
    /// The visible attack moment, driven by the attack animation.
    virtual void PlayParticle() = 0;
    /// Stops attacking for good.
    virtual void Death() = 0;
};

}  // namespace FightSystem::Monsters
