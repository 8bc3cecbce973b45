/*
 * Carries a monster from its board appearance through following and fighting to its death.
 * SetTargetCharacter must come before SetTarget or StartAttack, since it creates the attack
 * behaviour they forward to; without one they do nothing. Hits lower the health until Death stops
 * the attack, tells the listeners, pays the reward and schedules the shrink. Timed hiding is
 * shared between two tweens: _disableTween holds the pending vanish and _scaleTween the current
 * size change, so a new phase has to cancel what an earlier one left running.
 */
#include "units/Monster.h"

#include <cmath>
#include <limits>

#include "engine/core/Assert.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenRunner.h"
#include "frame/reward/RewardFlyingEvent.h"
#include "units/ArmyLeader.h"
#include "units/DamageText.h"
#include "units/IMonsterCell.h"
#include "units/MeleeMonsterAttack.h"
#include "units/MonsterAnimatorController.h"
#include "units/MonsterAttack.h"
#include "units/RangedMonsterAttack.h"

namespace FightSystem::Monsters {
namespace {

/// The value truncated toward zero, held within the range of int (NaN gives 0).
int TruncateTowardZero(float value) {
    // NaN fails both range comparisons below and would reach the cast, which is undefined for
    // values int cannot hold. Ordinary values lose their fraction: 12.9 gives 12 and -12.9 gives
    // -12.
    if (std::isnan(value)) {
        return 0;
    }
    constexpr float kLimit = 2147483520.0f;  // the largest float below 2^31
    if (value >= kLimit) {
        return std::numeric_limits<int>::max();
    }
    if (value <= -kLimit) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

/// An angle in degrees brought into (-180, 180].
float SignedDegrees(float degrees) {
    const float wrapped = engine::math::WrapDegrees(degrees);
    // For example, 350 becomes -10, while 180 stays 180.
    return wrapped > 180.0f ? wrapped - 360.0f : wrapped;
}

}  // namespace

void Monster::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(
        authoring.level >= 0 &&
            authoring.level <= MergeSystem::MonsterData::GetMaxLevelOfType(authoring.kind),
        "Monster: level outside 0 to the kind's highest level");
    ENGINE_ASSERT(authoring.monsterData != nullptr, "Monster: no catalogue entry");
    ENGINE_ASSERT(authoring.appearanceTime >= 0.0f, "Monster: negative appearance time");
    _monsterType = authoring.kind;
    _level = authoring.level;
    _rewardFlyingEvent = authoring.rewardFlyingEvent;
    _audioDataManager = authoring.audioDataManager;
    _damageTextTemplate = authoring.damageTextTemplate;
    _agent = authoring.agent;
    _monsterData = authoring.monsterData;
    _animatorController = authoring.animatorController;
    _visual = authoring.visual;
    _poofParticle = authoring.poofParticle;
    _attackParticle = authoring.attackParticle;
    _mergeParticle = authoring.mergeParticle;
    _appearanceTime = authoring.appearanceTime;
}

int Monster::Health() const {
    // The stored health is 0 until Start fills it, so a monster that has not started yet reports
    // its catalogue maximum.
    const int current = TruncateTowardZero(_health);
    return current != 0 ? current : TruncateTowardZero(MaxHealth());
}

float Monster::Damage() const {
    const MergeSystem::MonsterData* data = _monsterData ? _monsterData->MonsterData() : nullptr;
    return data ? data->Damage() : 0.0f;
}

float Monster::MaxHealth() const {
    const MergeSystem::MonsterData* data = _monsterData ? _monsterData->MonsterData() : nullptr;
    return data ? data->MaxHealth() : 0.0f;
}

void Monster::Start() {
    _health = MaxHealth();
    if (gameObject().GetComponentInParent<IMonsterCell>()) {
        AnimateAppearance();
    }
}

void Monster::OnDisable() {
    // A vanish still pending must not fire later on a monster that has been shown again.
    _disableTween.Kill();
    _scaleTween.Kill(true);
    // The engine stops the routines of a hidden object; a monster only disabled stops them too.
    StopAllRoutines();
}

MonsterAttack* Monster::AttackControl() const {
    return _attackControl.Get();
}

AttackAuthoring Monster::AttackTools(ArmyLeader* character) const {
    // The values follow the field order of AttackAuthoring. Damage is read from the catalogue
    // entry at each call, so each fight hands over the current figure.
    return {_animatorController.Get(), character, _audioDataManager, Damage(),
            _attackParticle.Get()};
}

void Monster::SetTargetCharacter(ArmyLeader* character) {
    const AttackAuthoring tools = AttackTools(character);
    // Has to be read before the behaviour is added, because adding it makes AttackControl
    // non-null. A new behaviour already received its tools on creation, so only an older one gets
    // them through HandOver.
    const bool firstFight = !AttackControl();
    if (firstFight) {
        AddAttackBehaviour(tools);  // wakes with its tools already in hand
    }
    if (_agent) {
        _agent->SetEnabled(true);
    }
    MonsterAttack* attack = AttackControl();
    if (!firstFight && attack) {
        attack->HandOver(tools);
    }
    _attackedCharacter = character;
    // A monster that was following its character has a vanish pending, which would hide it in the
    // middle of the fight.
    _disableTween.Kill();
    StopFollowRoutine();
}

void Monster::AddAttackBehaviour(const AttackAuthoring& tools) {
    const MergeSystem::MonsterData* data = _monsterData ? _monsterData->MonsterData() : nullptr;
    // Without catalogue data the attack type is unknown, so no behaviour is added and the monster
    // cannot attack.
    if (!data) {
        return;
    }
    switch (data->AttackType()) {
        case MergeSystem::MonsterAttackType::Ranged:
            _attackControl = &gameObject().AddComponent<RangedMonsterAttack>(tools);
            break;
        case MergeSystem::MonsterAttackType::Melee:
            _attackControl = &gameObject().AddComponent<MeleeMonsterAttack>(tools);
            break;
    }
}

void Monster::SetTarget() {
    if (MonsterAttack* attack = AttackControl()) {
        attack->SetNewTarget();
    }
}

void Monster::StartAttack() {
    MonsterAttack* attack = AttackControl();
    // Attacks run as routines, which the engine stops on a hidden object, so a hidden monster does
    // not begin one.
    if (gameObject().ActiveInHierarchy() && attack) {
        attack->StartAttack();
    }
}

void Monster::PlayAttackEffect() {
    if (MonsterAttack* attack = AttackControl()) {
        attack->PlayParticle();
    }
}

void Monster::MergeComplete() {
    if (_mergeParticle) {
        _mergeParticle->Play();
    }
}

// A hit on a dying monster still lowers the health and shows its number; Death ignores the repeat.
// With 30 health left, a hit of 45 leaves -15 and starts the death.
void Monster::GetHit(float damage) {
    _health -= damage;
    ShowDamage(damage);
    if (_health <= 0) {
        Death();
    }
}

void Monster::ShowDamage(float damage) {
    if (!_damageTextTemplate) {
        return;
    }
    // The number starts at a random point within one unit of a spot one unit above the monster. It
    // becomes a sibling, not a child, so the monster's shrinking and deactivation do not affect
    // it.
    const engine::Vec3 position = transform().Position() +
                                  engine::Random::Global().InsideUnitSphere() +
                                  engine::Vec3(0, 1, 0);
    engine::GameObject& copy = scene().Instantiate(_damageTextTemplate, position,
                                                   engine::Quat(1, 0, 0, 0), gameObject().Parent());
    if (DamageText* text = copy.GetComponent<DamageText>()) {
        text->SetValue(TruncateTowardZero(damage));
    }
}

void Monster::Heal(int value) {
    if (_health != 0) {
        _health += static_cast<float>(value);
    }
}

void Monster::Death() {
    if (_deathStarted) {
        return;
    }
    // Set before any callback runs, so a hit dealt from inside one cannot start a second death.
    _deathStarted = true;
    if (_animatorController) {
        _animatorController->Die();
    }
    if (MonsterAttack* attack = AttackControl()) {
        attack->Death();
    }
    _scaleTween.Kill(true);
    // The shrink waits 1 second and lasts 1 second, so the monster is deactivated about 2 seconds
    // after the fatal hit.
    _scaleTween = engine::TweenScale(transform(), 0.0f, kDeathShrinkTime)
                      .SetDelay(kDeathShrinkDelay)
                      .OnComplete([this] { Deactivate(); });
    // The listeners run while IsDeath is still false, so one that needs to leave out the dying
    // monster cannot rely on that flag. Moving the assignment up would change what they see.
    OnDeathEvent.Raise(*this);
    OnDeath.Raise();
    PayReward();
    _isDeath = true;
}

void Monster::PayReward() {
    // Only an enemy monster pays: one whose attacked character is the player's.
    const ArmyLeader* attacked = _attackedCharacter.Get();
    if (!_rewardFlyingEvent || !attacked || !attacked->IsPlayerCharacter()) {
        return;
    }
    // Levels 0 to 4 pay 10 coins, level 5 and above 20.
    _rewardFlyingEvent->Raise(transform().Position(),
                              _level < kHighRewardLevel ? kLowReward : kHighReward, true);
}

void Monster::FollowCharacter(ArmyLeader* character) {
    if (!character) {
        return;
    }
    _followTransform = &character->gameObject();
    // The offset is fixed at this moment, so the monster keeps its present place relative to the
    // character, in world axes.
    _followOffset = transform().Position() - character->transform().Position();
    _disableTween.Kill();
    // Calling this again restarts the countdown. With 3 seconds of following and the 2 second
    // vanish delay, the monster is deactivated about 5 seconds after the last call.
    _disableTween = engine::TweenRunner::Of(scene())
                        .DelayedCall(_followTime, [this] { Diactivate(false); })
                        .SetTarget(*this);
    StopFollowRoutine();
    _followRoutine = StartRoutine(FollowRoutine());
}

engine::Routine Monster::FollowRoutine() {
    for (;;) {
        co_await engine::WaitEndOfFrame();
        // Checked after each wait, because the monster may have been hidden or the character
        // destroyed in the meantime.
        if (!gameObject().ActiveInHierarchy() || !_followTransform) {
            co_return;
        }
        FollowStep();
    }
}

void Monster::FollowStep() {
    const engine::Vec3 goal = _followTransform->transform().Position() + _followOffset;
    const engine::Vec3 current = transform().Position();
    // Covers a share of the remaining gap, so the monster slows as it closes in. A frame of 0.02 s
    // gives 0.1: a gap of 1 moves it 0.1 and plays the walk, a gap of 0.1 moves it 0.01 and plays
    // idle. The clamp keeps frames longer than 0.2 s from overshooting the goal.
    const float t = engine::math::Clamp01(_followSpeed * Time().DeltaTime());
    const engine::Vec3 next = current + (goal - current) * t;
    if (_animatorController) {
        if (glm::length(next - current) > kMoveStepThreshold) {
            _animatorController->Move();
        } else {
            _animatorController->Idle();
        }
    }
    transform().SetPosition(next);
    RotateToPoint(goal);
}

void Monster::RotateToPoint(const engine::Vec3& point) {
    const engine::Vec3 offset = point - transform().Position();
    // Already at the point, there is no direction to face, and normalizing a zero vector would put
    // NaN into the rotation.
    if (glm::length(offset) <= 0.0f) {
        return;
    }
    const engine::Vec3 direction = glm::normalize(offset);
    // With x as the first argument, heading 0 looks along +z and 90 along +x.
    const float targetHeading =
        engine::math::WrapDegrees(glm::degrees(std::atan2(direction.x, direction.z)));
    const float t = engine::math::Clamp01(_rotateSpeed * Time().DeltaTime());
    const engine::Vec3 angles = transform().EulerAngles();
    // Turn the shorter way round: the difference is taken within (-180, 180].
    float difference = targetHeading - angles.y;
    // From 350 to a target of 10 the raw difference is -340, which becomes a turn of +20.
    if (difference > 180.0f) {
        difference -= 360.0f;
    } else if (difference < -180.0f) {
        difference += 360.0f;
    }
    // Pitch and roll ease back to level. The signed form makes a pitch of 350 count as -10, so
    // half a step gives -5 instead of swinging round through 175.
    const float pitch = SignedDegrees(angles.x);
    const float roll = SignedDegrees(angles.z);
    transform().SetEulerAngles(
        engine::Vec3(pitch - pitch * t, angles.y + difference * t, roll - roll * t));
}

void Monster::StopFollowRoutine() {
    StopRoutine(_followRoutine);
    _followRoutine = {};
}

void Monster::Diactivate(bool instantly) {
    if (instantly) {
        Deactivate();
        return;
    }
    // Only the model shrinks here, whereas death scales the whole monster; AnimateAppearance
    // therefore has to restore the model's scale.
    if (_visual) {
        _scaleTween = engine::TweenScale(_visual->transform(), 0.0f, _appearanceTime);
    }
    // Replaces the handle of the follow countdown, so SetTargetCharacter and OnDisable can still
    // cancel the vanish during its last two seconds.
    _disableTween = engine::TweenRunner::Of(scene())
                        .DelayedCall(kVanishDelay, [this] { Deactivate(); })
                        .SetTarget(*this);
    if (_poofParticle) {
        _poofParticle->Play();
    }
    StopFollowRoutine();
}

void Monster::AnimateAppearance() {
    // An older scale tween has to end before the scale is set to 0, or it would go on writing its
    // own sizes over the growth.
    _scaleTween.Kill(true);
    transform().SetLocalScale(engine::Vec3(0));
    if (_visual) {
        _visual->transform().SetLocalScale(engine::Vec3(1));
    }
    _scaleTween = engine::TweenScale(transform(), 1.0f, _appearanceTime);
}

}  // namespace FightSystem::Monsters
