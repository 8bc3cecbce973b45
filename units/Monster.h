#pragma once

#include <memory>

#include "catalogue/MonsterAttackType.h"
#include "catalogue/MonsterDataScrObj.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/Tween.h"
#include "units/ArmyLeader.h"

namespace GameFrame {
class AudioDataManager;
class RewardFlyingEvent;
}  // namespace GameFrame

namespace FightSystem::Monsters {

class MonsterAttack;
struct AttackAuthoring;
class MonsterAnimatorController;

/// A monster: it stands on the board and, as a copy, fights in the arena. It holds its health,
/// level and kind, takes hits, dies with its effects and its coin reward, plays its appearance,
/// follow and vanish animations, and hands fighting over to the attack behaviour it adds to
/// itself when it first enters a fight.
class Monster : public engine::Component {
  public:
    struct Authoring {
        /// The monster's kind, as the catalogue entry's attack kind names it.
        MergeSystem::MonsterAttackType kind = MergeSystem::MonsterAttackType::Ranged;
        /// Its merge level, 0 for the first; every copy of the template keeps it.
        /// [0, MonsterData::GetMaxLevelOfType(kind)]
        int level = 0;
        // The other references may be empty: that part is then left out.
        /// Where the coins for a killed enemy monster are announced.
        std::shared_ptr<const GameFrame::RewardFlyingEvent> rewardFlyingEvent;
        /// Handed to the attack behaviour.
        std::shared_ptr<GameFrame::AudioDataManager> audioDataManager;
        /// A DamageText, copied on every hit.
        engine::TemplatePtr damageTextTemplate;
        /// Switched on when the monster enters a fight.
        engine::Ref<engine::NavMeshAgent> agent;
        /// This monster's own catalogue entry: max health, damage, attack kind. Required. The
        /// entry owns the template this monster is built from, so the monster only borrows it.
        const MergeSystem::MonsterDataScrObj* monsterData = nullptr;
        engine::Ref<MonsterAnimatorController> animatorController;
        /// The visible model (a child), scaled by the vanish animation.
        engine::Ref<engine::GameObject> visual;
        engine::Ref<engine::ParticleSystem> poofParticle;    ///< Played when it vanishes.
        engine::Ref<engine::ParticleSystem> attackParticle;  ///< Handed to the attack behaviour.
        engine::Ref<engine::ParticleSystem> mergeParticle;   ///< Played by MergeComplete.
        float appearanceTime = 0.5f;  ///< Duration of the grow and shrink animations. [s, >= 0]
    };

    static constexpr int kLowReward = 10;   ///< Coins for a killed monster below kHighRewardLevel.
    static constexpr int kHighReward = 20;  ///< Coins for a killed monster from kHighRewardLevel.
    static constexpr int kHighRewardLevel = 5;

    void Configure(const Authoring& authoring);

    const MergeSystem::MonsterDataScrObj* MonsterData() const { return _monsterData; }
    MergeSystem::MonsterAttackType MonsterType() const { return _monsterType; }
    int Level() const { return _level; }
    /// True once dying is over; still false while the death callbacks run.
    bool IsDeath() const { return _isDeath; }
    /// The current health truncated toward zero; when that gives 0, the catalogue's max health
    /// truncated instead.
    int Health() const;
    /// The catalogue entry's damage of one hit; 0 without an entry.
    float Damage() const;

    /// Prepares the monster for a fight against the character: adds its attack behaviour the
    /// first time, switches the agent on, hands the behaviour its tools and cancels a pending
    /// vanish and the follow routine.
    void SetTargetCharacter(ArmyLeader* character);
    /// Lets the attack behaviour choose a target and attack.
    void SetTarget();
    /// Starts attacking when the monster is shown and has an attack behaviour.
    void StartAttack();
    /// Follows the character at the current offset for a while, then vanishes.
    void FollowCharacter(ArmyLeader* character);
    /// Hides the monster: at once, or by shrinking its model with a poof and deactivating it
    /// two seconds later.
    void Diactivate(bool instantly);
    /// Grows the monster from nothing.
    void AnimateAppearance();
    /// Takes a hit: shows the damage number and dies at 0 health or less.
    void GetHit(float damage);
    /// Adds to the health, with no upper limit, unless the health is 0 (also before the first
    /// frame, when the health is not set yet).
    void Heal(int value);
    /// The attack behaviour's visible attack moment.
    void PlayAttackEffect();
    /// Plays the merge effect; meant to be called by an animation.
    void MergeComplete();

    /// The attack behaviour, once the monster has entered a fight.
    MonsterAttack* AttackControl() const;
    /// What the attack behaviour needs for a fight against the character.
    AttackAuthoring AttackTools(ArmyLeader* character) const;
    ArmyLeader* AttackedCharacter() const { return _attackedCharacter.Get(); }

    void Start() override;
    void OnDisable() override;

    /// Raised on death, after OnDeathEvent; the behaviours that target this monster listen.
    engine::CallbackList<> OnDeath;
    /// Raised on death first, with the dying monster; the army and its character listen.
    engine::CallbackList<Monster&> OnDeathEvent;

  private:
    static constexpr float kMoveStepThreshold = 0.02f;  ///< Longer follow steps walk. [world units]
    static constexpr float kVanishDelay = 2.0f;         ///< From vanish to deactivation. [s]
    static constexpr float kDeathShrinkDelay = 1.0f;    ///< From death to the shrink. [s]
    static constexpr float kDeathShrinkTime = 1.0f;     ///< [s]

    float MaxHealth() const;
    void AddAttackBehaviour(const AttackAuthoring& tools);
    void ShowDamage(float damage);
    void Death();
    void PayReward();
    engine::Routine FollowRoutine();
    void FollowStep();
    void RotateToPoint(const engine::Vec3& point);
    void StopFollowRoutine();
    void Deactivate() { gameObject().SetActive(false); }

    // Authored.
    MergeSystem::MonsterAttackType _monsterType = MergeSystem::MonsterAttackType::Ranged;
    int _level = 0;
    std::shared_ptr<const GameFrame::RewardFlyingEvent> _rewardFlyingEvent;
    std::shared_ptr<GameFrame::AudioDataManager> _audioDataManager;
    engine::TemplatePtr _damageTextTemplate;
    engine::Ref<engine::NavMeshAgent> _agent;
    const MergeSystem::MonsterDataScrObj* _monsterData = nullptr;
    engine::Ref<MonsterAnimatorController> _animatorController;
    engine::Ref<engine::GameObject> _visual;
    engine::Ref<engine::ParticleSystem> _poofParticle;
    engine::Ref<engine::ParticleSystem> _attackParticle;
    engine::Ref<engine::ParticleSystem> _mergeParticle;
    float _appearanceTime = 0.5f;

    // Set by the code; every copy starts with these values.
    engine::Ref<engine::GameObject> _followTransform;
    engine::Vec3 _followOffset{0, 0, 0};
    engine::Ref<MonsterAttack> _attackControl;
    engine::Ref<ArmyLeader> _attackedCharacter;
    engine::Tween _disableTween;
    engine::Tween _scaleTween;
    engine::RoutineHandle _followRoutine;
    float _followSpeed = 5;  ///< Fraction of the way to the goal per second. [1/s]
    float _rotateSpeed = 5;  ///< Fraction of the turn per second. [1/s]
    float _followTime = 3;   ///< Following before the monster vanishes. [s]
    float _health = 0;
    bool _isDeath = false;
    bool _deathStarted = false;  ///< Dying runs once, even for hits after the fatal one.
};

}  // namespace FightSystem::Monsters
