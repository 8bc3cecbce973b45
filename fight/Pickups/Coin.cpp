/*
 * Plays out the taking of a coin: particles, shrink, payout and sound, after the base class has
 * switched the trigger off. The particles, the payout channel and the audio are each optional, and
 * a missing one skips only its own step.
 */
#include "fight/Pickups/Coin.h"

#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "frame/reward/RewardFlyingEvent.h"
#include "frame/sound/AudioDataManager.h"

namespace FightSystem {

void Coin::Configure(const Authoring& authoring) {
    ConfigurePickup(authoring.pickup);
    _particle = authoring.particle;
    _rewardFlyingEvent = authoring.rewardFlyingEvent;
}

void Coin::Take(engine::Collider& /*player*/) {
    if (engine::ParticleSystem* particle = _particle.Get()) {
        particle->Play();
    }
    ShrinkVisual();
    if (_rewardFlyingEvent != nullptr) {
        _rewardFlyingEvent->Raise(transform().Position(), Value(), true);
    }
    if (GameFrame::AudioDataManager* audio = AudioData()) {
        audio->PlayPickCoin();
    }
}

}  // namespace FightSystem
