/*
 * Shrinks the zone's radius in a routine that fights pause. Start subscribes to the fight event,
 * sets the radius and launches the routine; OnFight then stops and restarts it. The radius is kept
 * in a member rather than in the routine, so a restart continues from where the shrinking stopped.
 */
#include "fight/Zone/BattleRoyale.h"

#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"
#include "fight/FightEvent.h"

namespace FightSystem {

void BattleRoyale::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    _fightEvent = authoring.fightEvent;
    _circleArea = authoring.circleArea;
    _circleAreaTransform = authoring.circleAreaTransform;
    _startRadius = authoring.startRadius;
    _speed = authoring.speed;
    _minRadius = authoring.minRadius;
}

float BattleRoyale::LerpValue() const {
    // The zero test avoids a division by zero. A radius of 5 with a start radius of 20 gives 0.25.
    return _startRadius == 0.0f ? 0.0f : engine::math::Clamp01(_currentRadius / _startRadius);
}

bool BattleRoyale::PointInRange(const engine::Vec3& point) const {
    return glm::length(point) < _currentRadius;
}

void BattleRoyale::StartConstriction() {
    // Stopping the old routine first keeps a single one running; two would shrink the zone twice
    // as fast.
    StopConstriction();
    _constriction = StartRoutine(Constriction());
}

void BattleRoyale::StopConstriction() {
    if (_constriction) {
        StopRoutine(_constriction);
        _constriction = {};
    }
}

void BattleRoyale::Start() {
    if (_fightEvent != nullptr) {
        _fightEvent->OnFightEvent.Add(this, &BattleRoyale::OnFight);
    }
    _currentRadius = _startRadius;
    StartConstriction();
}

void BattleRoyale::OnDisable() {
    if (_fightEvent != nullptr) {
        _fightEvent->OnFightEvent.Remove(this, &BattleRoyale::OnFight);
    }
}

void BattleRoyale::OnFight(bool isStart) {
    if (isStart) {
        StopConstriction();
    } else if (_fightEvent->ActiveFights() == 0) {
        StartConstriction();
    }
}

engine::Routine BattleRoyale::Constriction() {
    while (_currentRadius > _minRadius) {
        co_await engine::WaitEndOfFrame();
        _currentRadius -= _speed * Time().DeltaTime();
        if (engine::GameObject* visual = _circleAreaTransform.Get()) {
            // The horizontal scale is the diameter: radius 4 gives 8 on x and z, while the height
            // stays 1.
            visual->transform().SetLocalScale({2.0f * _currentRadius, 1.0f, 2.0f * _currentRadius});
        }
    }
}

}  // namespace FightSystem
