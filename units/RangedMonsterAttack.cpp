/*
 * Runs a ranged attack as two separate sequences: a routine that deals the damage on a timer, and
 * a tween that moves the projectile when PlayParticle is called. The two share the target and
 * _attackDelayed but never wait for each other. Stopping the attack ends only the routine; Death
 * ends both.
 */
#include "units/RangedMonsterAttack.h"

#include <cmath>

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

Monster* RangedMonsterAttack::ChooseTarget(const std::vector<Monster*>& candidates) {
    const int index = engine::Random::Global().Range(0, static_cast<int>(candidates.size()));
    return candidates[static_cast<std::size_t>(index)];
}

void RangedMonsterAttack::AttackTarget() {
    // StartAttack can get here twice in a row, once through SetNewTarget; without the stop, two
    // routines would deal damage.
    StopAttacking();
    _shootRoutine = StartRoutine(ShootRoutine());
}

engine::Routine RangedMonsterAttack::ShootRoutine() {
    if (MonsterAnimatorController* animator = AnimatorController()) {
        animator->Attack();
    }
    FaceTarget();
    for (;;) {
        co_await engine::WaitSeconds(_attackDelayed);
        // Read again after each wait, since the target may have changed or gone meanwhile.
        Monster* target = TargetMonster();
        if (!target_checks::CanBeHit(target)) {
            // No hit lands on a target that is gone or hidden: choose again.
            SetNewTarget();
            // SetNewTarget may already have put a new routine in _shootRoutine, so this one must
            // not loop on.
            co_return;
        }
        target->GetHit(Damage());
    }
}

void RangedMonsterAttack::FaceTarget() {
    const Monster* target = TargetMonster();
    if (!target) {
        return;
    }
    const engine::Vec3 offset = target->transform().Position() - transform().Position();
    const float length = glm::length(offset);
    if (length <= 0.0f) {
        return;
    }
    // Degrees from +z towards +x: an offset of (2, 0, 0) gives 90. Height does not affect the
    // heading.
    const float heading = glm::degrees(std::atan2(offset.x / length, offset.z / length));
    transform().SetEulerAngles(engine::Vec3(0, heading, 0));
}

void RangedMonsterAttack::PlayParticle() {
    const Monster* target = TargetMonster();
    if (!target || target->IsDeath()) {
        return;
    }
    // A hide still pending from the last shot would otherwise cut this one short.
    _attackTween.Kill();
    if (engine::ParticleSystem* projectile = AttackParticle()) {
        engine::GameObject& object = projectile->gameObject();
        projectile->Stop();
        object.SetActive(false);
        object.transform().SetLocalPosition(engine::Vec3(0));
        object.SetActive(true);
        projectile->Play();
        _attackTween = engine::TweenMove(object.transform(), target->transform().Position(),
                                         _attackDelayed * kFlightShare)
                           .OnComplete([this] {
                               // Kept in the same member, so that one Kill cancels whichever stage
                               // is running.
                               _attackTween = engine::TweenRunner::Of(scene())
                                                  .DelayedCall(_attackDelayed * kLingerShare,
                                                               [this] { HideProjectile(); })
                                                  .SetTarget(*this);
                           });
    }
    if (GameFrame::AudioDataManager* audio = AudioDataManager()) {
        audio->PlayShot(transform().Position());
    }
}

void RangedMonsterAttack::HideProjectile() {
    if (engine::ParticleSystem* projectile = AttackParticle()) {
        projectile->gameObject().SetActive(false);
    }
}

void RangedMonsterAttack::StopAttacking() {
    // _attackTween is left alone, so a projectile already in flight still arrives and is then
    // hidden.
    StopRoutine(_shootRoutine);
    _shootRoutine = {};
}

void RangedMonsterAttack::Death() {
    // The base sets the death flag, after which SetNewTarget returns at once and picks no further
    // target.
    MonsterAttack::Death();
    _attackTween.Kill();
    HideProjectile();
}

}  // namespace FightSystem::Monsters
