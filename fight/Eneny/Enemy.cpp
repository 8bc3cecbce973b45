/*
 * Drives an enemy between random points of the zone and takes it out of play when it loses. Move
 * and Update both ask UpdateMovePoint for destinations, the first on a timer, the second on
 * arrival or outside the zone. StartFight halts the agent and the routine, and WinFight sets both
 * going again. LoseFight serves a lost fight as well as LeaveZone: it sets _isDead, which stops
 * Update, and starts the cry, the shrink and the deactivation.
 */
#include "fight/Eneny/Enemy.h"

#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/OffScreenIndicator.h"
#include "fight/Monsters/MonstersController.h"
#include "fight/Player/AnimatorController.h"
#include "fight/Zone/BattleRoyale.h"
#include "units/Monster.h"

namespace FightSystem::Eneny {

void Enemy::Configure(const Authoring& authoring) {
    Character::Configure(authoring.character);
    ENGINE_ASSERT(authoring.agent && authoring.animationController,
                  "Enemy: no walking agent or no animation controller");
    ENGINE_ASSERT(authoring.scaleTime >= 0.0f && authoring.cryTime >= 0.0f &&
                      authoring.maxOutOfRangeTime >= 0.0f,
                  "Enemy: negative shrink, cry or out-of-zone time");
    _agent = authoring.agent;
    _animationController = authoring.animationController;
    _heartTemplate = authoring.heartTemplate;
    _scaleTime = authoring.scaleTime;
    _cryTime = authoring.cryTime;
    _maxOutOfRangeTime = authoring.maxOutOfRangeTime;
}

void Enemy::SetBattleRoyale(BattleRoyale* battleRoyale) {
    _battleRoyale.Reset(battleRoyale);
}

void Enemy::Awake() {
    _target.Reset(gameObject().GetComponent<engine::ui::OffScreenIndicator>());
}

void Enemy::Start() {
    Character::Start();
    if (_isIdel) {
        return;
    }
    UpdateMovePoint();
    StartRoutine(Move());
}

void Enemy::Update() {
    const BattleRoyale* zone = _battleRoyale.Get();
    if (_isDead || _isIdel || zone == nullptr) {
        return;
    }
    if (!zone->PointInRange(transform().Position()) || (IsCameToPoint() && !_isFight)) {
        UpdateMovePoint();
        // Time adds up over unbroken frames in this branch, and a single frame outside it starts
        // the count again: after 3 s and one such frame, the full _maxOutOfRangeTime is available
        // once more.
        _timeOutOfRange += Time().DeltaTime();
        if (_timeOutOfRange > _maxOutOfRangeTime) {
            LeaveZone();
        }
    } else {
        _timeOutOfRange = 0.0f;
    }
}

bool Enemy::IsCameToPoint() const {
    const engine::NavMeshAgent* agent = _agent.Get();
    // The distance counts only once a path exists and is no longer being computed. With a stopping
    // distance of 0.5 the enemy has arrived from 1.5 units on.
    return agent != nullptr && agent->HasPath() && !agent->PathPending() &&
           agent->RemainingDistance() <= agent->StoppingDistance() + kArrivalSlack;
}

void Enemy::UpdateMovePoint() {
    // Keeps a dead enemy from walking off when Move wakes from a wait that began while it was
    // alive.
    if (!_isAlife) {
        return;
    }
    if (engine::NavMeshAgent* agent = _agent.Get()) {
        agent->SetIsStopped(false);
    }
    if (AnimatorController* animation = _animationController.Get()) {
        animation->SetIsMove(true);
    }
    const float radius = _battleRoyale ? _battleRoyale->CurrentRadius() : 0.0f;
    // Bounded: with no walkable point near the draws the current destination stays, and the
    // next call tries again.
    for (int draw = 0; draw < kMaxDestinationDraws; ++draw) {
        const engine::Vec2 disc = engine::Random::Global().InsideUnitCircle();
        // Points are drawn around the world origin: with a radius of 20, a draw of (0.5, -0.25)
        // asks for (10, 0, -5). Without a zone the radius is 0 and every draw is the origin
        // itself.
        if (MoveToPoint({disc.x * radius, 0.0f, disc.y * radius})) {
            return;
        }
    }
}

bool Enemy::MoveToPoint(const engine::Vec3& destination) {
    const auto hit =
        scene().Service<engine::NavMesh>().SamplePosition(destination, kDestinationSearchDistance);
    // No walkable place within kDestinationSearchDistance; false makes the caller draw another
    // point.
    if (!hit) {
        return false;
    }
    if (engine::NavMeshAgent* agent = _agent.Get()) {
        agent->SetDestination({hit->position.x, 0.0f, hit->position.z});
    }
    return true;
}

engine::Routine Enemy::Move() {
    while (_isAlife) {
        // The wait comes first, so whoever starts this routine calls UpdateMovePoint beforehand to
        // get the enemy walking at once.
        co_await engine::WaitSeconds(kRoamInterval);
        UpdateMovePoint();
    }
}

void Enemy::StartFight(Characters::Character* otherCharacter) {
    Character::StartFight(otherCharacter);
    if (AnimatorController* animation = _animationController.Get()) {
        animation->PlayCast();
    }
    if (engine::NavMeshAgent* agent = _agent.Get()) {
        agent->SetIsStopped(true);
    }
    // Ends Move, which would otherwise release the agent in mid-fight at its next interval and run
    // twice after WinFight starts a new one.
    StopAllRoutines();
}

void Enemy::WinFight() {
    Character::WinFight();
    UpdateMovePoint();
    StartRoutine(Move());
}

void Enemy::LoseFight() {
    Character::LoseFight();
    if (AnimatorController* animation = _animationController.Get()) {
        animation->PlayCry();
    }
    _deathTween =
        engine::TweenRunner::Of(scene())
            .DelayedCall(
                _cryTime,
                [this] {
                    // The shrink takes over the same handle, so OnDisable can cancel whichever
                    // stage is running. With the default times the object goes inactive 1.5 s
                    // after the loss.
                    _deathTween =
                        engine::TweenScale(transform(), 0.0f, _scaleTime).OnComplete([this] {
                            gameObject().SetActive(false);
                        });
                },
                engine::TweenTime::Real)
            .SetTarget(*this);
    if (engine::ui::OffScreenIndicator* target = _target.Get()) {
        target->SetEnabled(false);
    }
    _isDead = true;
    LeaveHeart();
}

void Enemy::LeaveHeart() {
    if (!_heartTemplate) {
        return;
    }
    // One unit ahead and one up: an enemy at (2, 0, 5) facing +Z leaves the heart at (2, 1, 6). It
    // goes under the enemy's parent, so it stays when the enemy is deactivated.
    const engine::Vec3 at = transform().Position() + transform().Forward() + engine::Vec3(0, 1, 0);
    scene().Instantiate(_heartTemplate, at, engine::Quat(1, 0, 0, 0), gameObject().Parent());
}

void Enemy::LeaveZone() {
    // Read before LoseFight, which clears _isFight. The opponent is checked again afterwards, as
    // it may be fighting someone else or have left its fight meanwhile.
    Characters::Character* opponent = _isFight ? OtherCharacter() : nullptr;
    Monsters::MonstersController::MonsterList survivors;
    if (const Monsters::MonstersController* army = MonstersController()) {
        // A copy, so the loop at the end does not depend on what the loss or the withdrawal does
        // to the army's own list.
        survivors = army->ActiveMonsters();
    }
    LoseFight();
    // The opponent is left with no one to fight: it wins, as if the enemy's army had died.
    if (opponent != nullptr && opponent->IsFight() && opponent->OtherCharacter() == this) {
        opponent->WinOpponentGone();
    }
    // The removed enemy's monsters stop striking and withdraw.
    for (const engine::Ref<Monsters::Monster>& monster : survivors) {
        if (monster) {
            monster->Diactivate(false);
        }
    }
}

void Enemy::OnDisable() {
    Character::OnDisable();
    _deathTween.Kill();
}

}  // namespace FightSystem::Eneny
