/*
 * Ties a collider's enabled state to its registration with the scene's physics world.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* Collider::AttachedRigidbody() const {
    return gameObject().GetComponentInParent<Rigidbody>();
}

void Collider::SettingsChanged() {
    // Still null when a derived constructor calls SetCenter, so scene() is not reached before
    // registration.
    if (body_ != nullptr) {
        scene().Service<PhysicsWorld>().SettingsChanged();
    }
}

void Collider::OnEnable() {
    scene().Service<PhysicsWorld>().Register(*this);
}

void Collider::OnDisable() {
    // With no world found, there is nothing to unregister from.
    if (PhysicsWorld* world = scene().FindService<PhysicsWorld>()) {
        world->Unregister(*this);
    }
}

}  // namespace engine
