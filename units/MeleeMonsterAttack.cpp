#include "units/MeleeMonsterAttack.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "frame/sound/AudioDataManager.h"
#include "units/Monster.h"
#include "units/MonsterAnimatorController.h"
#include "units/TargetChecks.h"

namespace FightSystem::Monsters {

void MeleeMonsterAttack::SetCharacter(ArmyLeader* character) {
    _attackedCharacter = character;
}

void MeleeMonsterAttack::SetParticle(engine::ParticleSystem* particle) {
    _attackParticle = particle;
}

void MeleeMonsterAttack::SetAnimatorController(MonsterAnimatorController* controller) {
    _animatorController = controller;
}

void MeleeMonsterAttack::SetAudioDataManager(std::shared_ptr<GameFrame::AudioDataManager> manager) {
    _audioDataManager = std::move(manager);
}

void MeleeMonsterAttack::SetNewTarget() {
    ArmyLeader* enemy = _attackedCharacter.Get();
    if (!enemy || _isDeath) {
        return;
    }
    if (Monster* previous = _targetMonster.Get()) {
        previous->OnDeath.Remove(this, &MeleeMonsterAttack::SetNewTarget);
    }
    _targetMonster = nullptr;
    StopRoutines();
    std::vector<Monster*> candidates = target_checks::Candidates(*enemy);
    if (candidates.empty()) {
        if (_animatorController) {
            _animatorController->Idle();
        }
        return;
    }
    const engine::Vec3 own = transform().Position();
    std::stable_sort(candidates.begin(), candidates.end(), [&own](Monster* a, Monster* b) {
        return glm::distance(own, a->transform().Position()) <
               glm::distance(own, b->transform().Position());
    });
    Monster* target = candidates.front();
    _targetMonster = target;
    target->OnDeath.Add(this, &MeleeMonsterAttack::SetNewTarget);
    if (gameObject().ActiveInHierarchy()) {
        StartAttack();
    }
}

void MeleeMonsterAttack::StartAttack() {
    if (!_targetMonster) {
        SetNewTarget();
        if (!_targetMonster) {
            return;
        }
    }
    StopRoutine(_approachRoutine);
    _approachRoutine = StartRoutine(ApproachRoutine());
}

bool MeleeMonsterAttack::WithinReach() const {
    const Monster* target = _targetMonster.Get();
    return target &&
           glm::distance(transform().Position(), target->transform().Position()) < _attackRange;
}

engine::Routine MeleeMonsterAttack::ApproachRoutine() {
    if (_animatorController) {
        _animatorController->Move();
    }
    if (!_agent) {
        _agent = gameObject().GetComponent<engine::NavMeshAgent>();
    }
    if (_agent) {
        _agent->SetIsStopped(false);
    }
    while (!WithinReach()) {
        co_await engine::WaitPhysicsStep();
        Monster* target = _targetMonster.Get();
        if (!target_checks::CanBeHit(target)) {
            // Nothing walks on toward a target that is gone or hidden: choose again.
            SetNewTarget();
            co_return;
        }
        if (_agent) {
            engine::Vec3 destination = target->transform().Position();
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
    if (_animatorController) {
        _animatorController->Attack();
    }
    for (;;) {
        co_await engine::WaitSeconds(_attackDelayed);
        Monster* target = _targetMonster.Get();
        if (!target_checks::CanBeHit(target)) {
            SetNewTarget();
            co_return;
        }
        target->GetHit(_damage);
    }
}

void MeleeMonsterAttack::PlayParticle() {
    const Monster* target = _targetMonster.Get();
    if (!target || target->IsDeath()) {
        return;
    }
    if (_attackParticle) {
        _attackParticle->Play();
    }
    if (_audioDataManager) {
        _audioDataManager->PlayAttack(transform().Position());
    }
}

void MeleeMonsterAttack::StopRoutines() {
    StopRoutine(_approachRoutine);
    StopRoutine(_strikeRoutine);
    _approachRoutine = {};
    _strikeRoutine = {};
}

void MeleeMonsterAttack::Death() {
    StopRoutines();
    _isDeath = true;
}

void MeleeMonsterAttack::OnDisable() {
    StopRoutines();
}

}  // namespace FightSystem::Monsters
