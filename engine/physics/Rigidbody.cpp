#include "engine/physics/Rigidbody.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Vec3 Rigidbody::Position() const {
    return transform().Position();
}

Quat Rigidbody::Rotation() const {
    return transform().Rotation();
}

void Rigidbody::OnEnable() {
    scene().Service<PhysicsWorld>().Register(*this);
}

void Rigidbody::OnDisable() {
    // A move asked for while the body was live does not wait for it to come back.
    pendingPosition_.reset();
    pendingRotation_.reset();
    if (PhysicsWorld* world = scene().FindService<PhysicsWorld>()) {
        world->Unregister(*this);
    }
}

}  // namespace engine
