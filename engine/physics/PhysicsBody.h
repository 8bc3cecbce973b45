#pragma once

// Private to the physics world's sources: this header brings in Bullet.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"

static_assert(sizeof(btScalar) == sizeof(float),
              "The engine links Debian's single-precision Bullet; BT_USE_DOUBLE_PRECISION must "
              "not be defined.");

namespace engine {

class Collider;
class Rigidbody;

/// How a collider's Bullet object moves.
enum class BodyMode {
    Static,     ///< Placed where its object is at each step.
    Kinematic,  ///< The body of a kinematic rigid body.
    Dynamic,    ///< The body of a non-kinematic rigid body: Bullet moves it.
};

/// A world placement.
struct Pose {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
};

/// The Bullet side of one registered collider, owned by the physics world.
struct PhysicsBody {
    Collider* collider = nullptr;  ///< Null once unregistered.
    std::uint64_t serial = 0;      ///< Registration order; a re-enabled collider gets a new one.
    ColliderShape shape;
    std::unique_ptr<btCollisionShape> bulletShape;
    std::unique_ptr<btRigidBody> object;
    BodyMode mode = BodyMode::Static;
    bool trigger = false;
    int layer = 0;  ///< The object's layer when contacts were last made.
    bool inWorld = false;
    bool removed = false;
    /// The kinematic body was moved by MovePosition/MoveRotation this step: Bullet sweeps it
    /// (and pushes what it meets) instead of teleporting it.
    bool sweep = false;
    Rigidbody* owner = nullptr;  ///< The live rigid body this is the body of, for this step.
    Pose written;                ///< Dynamic: the object placement the world wrote last.
    Pose synced;                 ///< The collider placement Bullet was given last.
    /// The rigid body the collider moves with (see Collider::AttachedRigidbody), as of the
    /// last refresh: read for every pair the broadphase meets, so it is not looked up there.
    const Rigidbody* attached = nullptr;
    std::vector<std::uint64_t> touching;     ///< Trigger: others overlapping at the last step.
    std::vector<std::uint64_t> overlapping;  ///< Trigger: others overlapping now, sorted.
};

inline btVector3 ToBullet(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBullet(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat FromBullet(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

/// A Bullet shape for a collider volume; degenerate sizes get a tiny volume.
std::unique_ptr<btCollisionShape> MakeBulletShape(const ColliderShape& shape);

/// Where a segment first enters a volume: the fraction of the way along it, and the outward
/// surface normal there (world space, unit length).
struct SegmentEntry {
    btScalar fraction = 1;
    btVector3 normal{0, 1, 0};
};

/// Where the segment from..to enters the placed volume of the object; none when it misses or
/// starts inside (a ray from within a volume does not see it). Exact for the simple shapes.
std::optional<SegmentEntry> EnterVolume(const btCollisionObject& object, const btVector3& from,
                                        const btVector3& to);

/// Whether two placed volumes overlap or touch. Only the answer is computed, no contact
/// points: trigger volumes need nothing more.
bool VolumesOverlap(const btCollisionObject& a, const btCollisionObject& b);

}  // namespace engine
