/*
 * Keeps a monster's current target and decides when the derived behaviour's attack starts and
 * stops. SetNewTarget subscribes itself to the chosen target's OnDeath, so that death leads to the
 * next choice, until no candidate is left or this monster is dead. StartAttack and SetNewTarget
 * call each other; a set target ends the recursion.
 */
#include "units/MonsterAttack.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "units/Monster.h"
#include "units/MonsterAnimatorController.h"
#include "units/TargetChecks.h"

namespace FightSystem::Monsters {

void MonsterAttack::HandOver(const AttackAuthoring& tools) {
    ENGINE_ASSERT(tools.damage >= 0.0f, "MonsterAttack: negative damage");
    _animatorController = tools.animatorController;
    _attackedCharacter = tools.character;
    _audioDataManager = tools.audioDataManager;
    _damage = tools.damage;
    _attackParticle = tools.particle;
}

void MonsterAttack::SetNewTarget() {
    ArmyLeader* enemy = _attackedCharacter.Get();
    if (!enemy || _isDeath) {
        return;
    }
    if (Monster* previous = _targetMonster.Get()) {
        // Otherwise the old target's later death would interrupt the attack on the new one.
        previous->OnDeath.Remove(this, &MonsterAttack::SetNewTarget);
    }
    _targetMonster = nullptr;
    StopAttacking();
    const std::vector<Monster*> candidates = target_checks::Candidates(*enemy);
    if (candidates.empty()) {
        if (_animatorController) {
            _animatorController->Idle();
        }
        return;
    }
    Monster* target = ChooseTarget(candidates);
    _targetMonster = target;
    target->OnDeath.Add(this, &MonsterAttack::SetNewTarget);
    if (gameObject().ActiveInHierarchy()) {
        // Goes straight to AttackTarget, as the target is set; an inactive monster keeps its
        // target for a later StartAttack.
        StartAttack();
    }
}

void MonsterAttack::StartAttack() {
    if (!_targetMonster) {
        SetNewTarget();
        if (!_targetMonster) {
            return;
        }
    }
    AttackTarget();
}

void MonsterAttack::Death() {
    StopAttacking();
    _isDeath = true;
}

void MonsterAttack::OnDisable() {
    StopAttacking();
}

}  // namespace FightSystem::Monsters
