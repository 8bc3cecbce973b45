#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "units/MonsterAttack.h"

namespace engine {
class NavMeshAgent;
}

namespace FightSystem::Monsters {

/// The attack behaviour of melee monsters: it picks the nearest living monster of the enemy
/// character's army, walks to it over the navigation mesh and, once within reach, strikes it once
/// a second until it dies, then picks the next nearest.
class MeleeMonsterAttack : public MonsterAttack {
  public:
    void PlayParticle() override;

    bool IsApproaching() const { return IsRoutineRunning(_approachRoutine); }
    bool IsStriking() const { return IsRoutineRunning(_strikeRoutine); }

  protected:
    /// The nearest; the first of equally near ones.
    Monster* ChooseTarget(const std::vector<Monster*>& candidates) override;
    void AttackTarget() override;
    void StopAttacking() override;

  private:
    bool WithinReach() const;
    engine::Routine ApproachRoutine();
    engine::Routine StrikeRoutine();

    engine::RoutineHandle _approachRoutine;
    engine::RoutineHandle _strikeRoutine;
    engine::Ref<engine::NavMeshAgent> _agent;
    float _attackRange = 2;    ///< Reach; a target exactly this far is out of reach. [world units]
    float _attackDelayed = 1;  ///< From reaching the target to the first strike, and between. [s]
};

}  // namespace FightSystem::Monsters
