/*
 * Implements the one-time trigger behind the pickups: a touch by the tagged player switches the
 * collider off and hands over to the subclass's Take, which calls ShrinkVisual itself.
 */
#include "fight/Pickups/Pickup.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"

namespace FightSystem {

void Pickup::ConfigurePickup(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.collider && authoring.visual, "Pickup: no trigger or no visual");
    ENGINE_ASSERT(authoring.scaleTime >= 0.0f && authoring.value >= 0,
                  "Pickup: negative shrink time or value");
    _audioDataManager = authoring.audioDataManager;
    _collider = authoring.collider;
    _visual = authoring.visual;
    _scaleTime = authoring.scaleTime;
    _value = authoring.value;
}

void Pickup::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(kPlayerTag)) {
        return;
    }
    engine::Collider* own = _collider.Get();
    // Reports buffered in the same physics step may still arrive once the trigger is off.
    if (own == nullptr || !own->Enabled()) {
        return;
    }
    // Switched off before Take, so a further report from the same step fails the check above and
    // the value is paid once.
    own->SetEnabled(false);
    Take(other);
}

void Pickup::ShrinkVisual() {
    if (engine::GameObject* visual = _visual.Get()) {
        // Kept in a member so that OnDisable can stop a shrink that is still running.
        _scaleTween = engine::TweenScale(visual->transform(), 0.0f, _scaleTime);
    }
}

void Pickup::OnDisable() {
    _scaleTween.Kill();
}

}  // namespace FightSystem
