/*
 * Sends a one-shot effect to a point and removes it afterwards. ShowParticle starts the trail, the
 * move and the sound; the end of the move calls Arrive, which swaps the trail for the burst, tells
 * the caller and schedules the destruction of the object.
 */
#include "fight/Effects/Lightning.h"

#include "engine/core/Assert.h"
#include "engine/core/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenRunner.h"
#include "frame/sound/AudioDataManager.h"

namespace FightSystem::Effects {

void Lightning::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.moveToPointTime >= 0.0f && authoring.lifeTime >= 0.0f,
                  "Lightning: negative flight or life time");
    _audioDataManager = authoring.audioDataManager;
    _trail = authoring.trail;
    _explosion = authoring.explosion;
    _moveToPointTime = authoring.moveToPointTime;
    _lifeTime = authoring.lifeTime;
}

// Good for one flight per object, since the arrival leads to its destruction.
void Lightning::ShowParticle(const engine::Vec3& movePoint, std::function<void()> onComplete) {
    if (_trail) {
        _trail->Play();
    }
    engine::TweenMove(transform(), movePoint, _moveToPointTime)
        .OnComplete([this, onComplete = std::move(onComplete)] { Arrive(onComplete); });
    if (_audioDataManager) {
        // The position is read at launch, so the sound is not placed by the arrival.
        _audioDataManager->PlayLightning(transform().Position());
    }
}

void Lightning::Arrive(const std::function<void()>& onComplete) {
    // The trail is the flight's: it ends where the burst begins.
    if (_trail) {
        _trail->Stop();
    }
    if (_explosion) {
        _explosion->Play();
    }
    if (onComplete) {
        onComplete();
    }
    // Destroying the object at once would leave the burst no time to show.
    engine::TweenRunner::Of(scene())
        .DelayedCall(
            _lifeTime, [this] { scene().Destroy(gameObject()); }, engine::TweenTime::Real)
        .SetTarget(*this);
}

}  // namespace FightSystem::Effects
