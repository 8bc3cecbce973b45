#include "units/RangedMonsterAttack.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenRunner.h"
#include "frame/sound/AudioDataManager.h"
#include "units/Monster.h"
#include "units/MonsterAnimatorController.h"
#include "units/TargetChecks.h"

namespace FightSystem::Monsters {
namespace {

constexpr float kFlightShare = 1.0f / 2.5f;  ///< Flight time over the time between hits.
constexpr float kLingerShare = 0.25f;        ///< Time shown after arrival over the same.

}  // namespace

void RangedMonsterAttack::SetCharacter(ArmyLeader* character) {
    _attackedCharacter = character;
}

void RangedMonsterAttack::SetParticle(engine::ParticleSystem* particle) {
    _attackParticle = particle;
}

void RangedMonsterAttack::SetAnimatorController(MonsterAnimatorController* controller) {
    _animatorController = controller;
}

void RangedMonsterAttack::SetAudioDataManager(
    std::shared_ptr<GameFrame::AudioDataManager> manager) {
    _audioDataManager = std::move(manager);
}

void RangedMonsterAttack::SetNewTarget() {
    ArmyLeader* enemy = _attackedCharacter.Get();
    if (!enemy || _isDeath) {
        return;
    }
    if (Monster* previous = _targetMonster.Get()) {
        previous->OnDeath.Remove(this, &RangedMonsterAttack::SetNewTarget);
    }
    _targetMonster = nullptr;
    StopShooting();
    const std::vector<Monster*> candidates = target_checks::Candidates(*enemy);
    if (candidates.empty()) {
        StopShooting();
        if (_animatorController) {
            _animatorController->Idle();
        }
        return;
    }
    const int index = engine::Random::Global().Range(0, static_cast<int>(candidates.size()));
    Monster* target = candidates[static_cast<std::size_t>(index)];
    _targetMonster = target;
    target->OnDeath.Add(this, &RangedMonsterAttack::SetNewTarget);
    if (gameObject().ActiveInHierarchy()) {
        StartAttack();
    }
}

void RangedMonsterAttack::StartAttack() {
    if (!_targetMonster) {
        SetNewTarget();
        if (!_targetMonster) {
            return;
        }
    }
    StopShooting();
    _shootRoutine = StartRoutine(ShootRoutine());
}

engine::Routine RangedMonsterAttack::ShootRoutine() {
    if (_animatorController) {
        _animatorController->Attack();
    }
    FaceTarget();
    for (;;) {
        co_await engine::WaitSeconds(_attackDelayed);
        Monster* target = _targetMonster.Get();
        if (!target_checks::CanBeHit(target)) {
            // No hit lands on a target that is gone or hidden: choose again.
            SetNewTarget();
            co_return;
        }
        target->GetHit(_damage);
    }
}

void RangedMonsterAttack::FaceTarget() {
    const Monster* target = _targetMonster.Get();
    if (!target) {
        return;
    }
    const engine::Vec3 offset = target->transform().Position() - transform().Position();
    const float length = glm::length(offset);
    if (length <= 0.0f) {
        return;
    }
    const float heading = glm::degrees(std::atan2(offset.x / length, offset.z / length));
    transform().SetEulerAngles(engine::Vec3(0, heading, 0));
}

void RangedMonsterAttack::PlayParticle() {
    const Monster* target = _targetMonster.Get();
    if (!target || target->IsDeath()) {
        return;
    }
    _attackTween.Kill();
    if (engine::ParticleSystem* projectile = _attackParticle.Get()) {
        engine::GameObject& object = projectile->gameObject();
        projectile->Stop();
        object.SetActive(false);
        object.transform().SetLocalPosition(engine::Vec3(0));
        object.SetActive(true);
        projectile->Play();
        _attackTween = engine::TweenMove(object.transform(), target->transform().Position(),
                                         _attackDelayed * kFlightShare)
                           .OnComplete([this] {
                               _attackTween = engine::TweenRunner::Of(scene())
                                                  .DelayedCall(_attackDelayed * kLingerShare,
                                                               [this] { HideProjectile(); })
                                                  .SetTarget(*this);
                           });
    }
    if (_audioDataManager) {
        _audioDataManager->PlayShot(transform().Position());
    }
}

void RangedMonsterAttack::HideProjectile() {
    if (engine::ParticleSystem* projectile = _attackParticle.Get()) {
        projectile->gameObject().SetActive(false);
    }
}

void RangedMonsterAttack::StopShooting() {
    StopRoutine(_shootRoutine);
    _shootRoutine = {};
}

void RangedMonsterAttack::Death() {
    StopShooting();
    _isDeath = true;
    // A dead monster's projectile does not hang in the air.
    _attackTween.Kill();
    HideProjectile();
}

void RangedMonsterAttack::OnDisable() {
    StopShooting();
}

}  // namespace FightSystem::Monsters
