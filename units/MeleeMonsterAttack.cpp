/*
 * Runs a melee attack as two routines in turn: one walks to the target, the other strikes it at a
 * fixed interval. The approach starts the strikes once within reach, and either routine hands back
 * to SetNewTarget and ends when its target can no longer be hit. Damage comes from the strike
 * timer alone; PlayParticle adds just the effect and the sound.
 */
#include "units/MeleeMonsterAttack.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "frame/sound/AudioDataManager.h"
#include "units/Monster.h"
#include "units/MonsterAnimatorController.h"
#include "units/TargetChecks.h"

namespace FightSystem::Monsters {

// Needs at least one candidate, because the result of the search is dereferenced directly.
Monster* MeleeMonsterAttack::ChooseTarget(const std::vector<Monster*>& candidates) {
    const engine::Vec3 own = transform().Position();
    return *std::min_element(candidates.begin(), candidates.end(), [&own](Monster* a, Monster* b) {
        return glm::distance(own, a->transform().Position()) <
               glm::distance(own, b->transform().Position());
    });
}

void MeleeMonsterAttack::AttackTarget() {
    // Replaces a walk in progress, so that two approaches do not steer the agent at once.
    StopRoutine(_approachRoutine);
    _approachRoutine = StartRoutine(ApproachRoutine());
}

bool MeleeMonsterAttack::WithinReach() const {
    const Monster* target = TargetMonster();
    // No target counts as out of reach, which sends the approach into its loop, where the target
    // is checked.
    return target &&
           glm::distance(transform().Position(), target->transform().Position()) < _attackRange;
}

engine::Routine MeleeMonsterAttack::ApproachRoutine() {
    if (MonsterAnimatorController* animator = AnimatorController()) {
        animator->Move();
    }
    if (!_agent) {
        _agent = gameObject().GetComponent<engine::NavMeshAgent>();
    }
    if (_agent) {
        _agent->SetIsStopped(false);
    }
    while (!WithinReach()) {
        co_await engine::WaitPhysicsStep();
        Monster* target = TargetMonster();
        if (!target_checks::CanBeHit(target)) {
            // Nothing walks on toward a target that is gone or hidden: choose again.
            SetNewTarget();
            co_return;
        }
        if (_agent) {
            engine::Vec3 destination = target->transform().Position();
            // The destination is put at height 0, while reach is measured in all three dimensions.
            destination.y = 0;
            _agent->SetDestination(destination);
        }
    }
    if (_agent) {
        _agent->SetStoppingDistance(0);
        _agent->SetIsStopped(true);
    }
    StopRoutine(_strikeRoutine);
    _strikeRoutine = StartRoutine(StrikeRoutine());
}

engine::Routine MeleeMonsterAttack::StrikeRoutine() {
    if (MonsterAnimatorController* animator = AnimatorController()) {
        animator->Attack();
    }
    for (;;) {
        // The wait comes before the hit, so with a delay of 1 the strikes land 1, 2 and 3 seconds
        // after arrival. The target is checked after the wait because it may have died or been
        // hidden meanwhile.
        co_await engine::WaitSeconds(_attackDelayed);
        Monster* target = TargetMonster();
        if (!target_checks::CanBeHit(target)) {
            SetNewTarget();
            co_return;
        }
        target->GetHit(Damage());
    }
}

void MeleeMonsterAttack::PlayParticle() {
    const Monster* target = TargetMonster();
    if (!target || target->IsDeath()) {
        return;
    }
    if (engine::ParticleSystem* particle = AttackParticle()) {
        particle->Play();
    }
    if (GameFrame::AudioDataManager* audio = AudioDataManager()) {
        audio->PlayAttack(transform().Position());
    }
}

// Stops both routines, since the monster may be walking or striking; clearing the handles drops
// their links to the stopped routines.
void MeleeMonsterAttack::StopAttacking() {
    StopRoutine(_approachRoutine);
    StopRoutine(_strikeRoutine);
    _approachRoutine = {};
    _strikeRoutine = {};
}

}  // namespace FightSystem::Monsters
