#pragma once

#include <vector>

#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "units/MonsterAttack.h"

namespace FightSystem::Monsters {

/// The attack behaviour of ranged monsters: from where it was set out, it picks a random living
/// monster of the enemy character's army, turns to face it once and hits it once a second until
/// it dies, then picks again. The projectile the player sees (the attack effect, a child of the
/// owner that rests at its local origin) flies from the monster to where the target stood when
/// the attack animation fired; the damage comes from the behaviour's own timer.
class RangedMonsterAttack : public MonsterAttack {
  public:
    void PlayParticle() override;
    /// Also hides the projectile: a dead monster's shot does not hang in the air.
    void Death() override;

    bool IsShooting() const { return IsRoutineRunning(_shootRoutine); }

  protected:
    /// A random one, drawn from the global random sequence.
    Monster* ChooseTarget(const std::vector<Monster*>& candidates) override;
    void AttackTarget() override;
    void StopAttacking() override;

  private:
    void FaceTarget();
    void HideProjectile();
    engine::Routine ShootRoutine();

    engine::RoutineHandle _shootRoutine;
    engine::Tween _attackTween;  ///< The projectile's flight, or its hiding after it.
    float _attackDelayed = 1;    ///< From the start to the first hit, and between hits. [s]
};

}  // namespace FightSystem::Monsters
