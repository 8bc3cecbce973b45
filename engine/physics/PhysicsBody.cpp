#include "engine/physics/PhysicsBody.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {
namespace {

constexpr float kMinExtent = 1.0e-3f;  ///< Smallest half size or radius. [world units]
constexpr float kBoxMargin = 0.04f;    ///< Bullet's rounding of box edges. [world units]

std::unique_ptr<btCollisionShape> MakeBox(const Vec3& halfExtents) {
    const Vec3 half = glm::max(halfExtents, Vec3(kMinExtent));
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    // The margin rounds the edges inside the box; keep it within thin boxes (flat cells).
    box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
    return box;
}

std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float height, int axis) {
    const float r = std::max(radius, kMinExtent);
    const float between = std::max(height - 2.0f * r, 0.0f);  // distance of the cap centres
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, between);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, between);
        default:
            return std::make_unique<btCapsuleShape>(r, between);
    }
}

}  // namespace

std::unique_ptr<btCollisionShape> MakeBulletShape(const ColliderShape& shape) {
    switch (shape.kind) {
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(shape.radius, kMinExtent));
        case ColliderShape::Kind::Capsule:
            return MakeCapsule(shape.radius, shape.height, shape.axis);
        case ColliderShape::Kind::Box:
        default:
            return MakeBox(shape.halfExtents);
    }
}

namespace {

/// The sphere's centre is within its radius of the box (with the box's rounded margin).
bool SphereTouchesBox(const btVector3& centre, btScalar radius, const btBoxShape& box,
                      const btTransform& placement) {
    const btVector3 local = placement.invXform(centre);
    const btVector3 half = box.getHalfExtentsWithMargin();
    const btVector3 nearest(btClamped(local.x(), -half.x(), half.x()),
                            btClamped(local.y(), -half.y(), half.y()),
                            btClamped(local.z(), -half.z(), half.z()));
    return (local - nearest).length2() <= radius * radius;
}

/// The sphere's centre is within the two radii of the capsule's axis segment.
bool SphereTouchesCapsule(const btVector3& centre, btScalar radius, const btCapsuleShape& capsule,
                          const btTransform& placement) {
    btVector3 axis(0, 0, 0);
    axis[capsule.getUpAxis()] = capsule.getHalfHeight();
    const btVector3 start = placement(-axis);
    const btVector3 along = placement(axis) - start;
    const btScalar length2 = along.length2();
    const btScalar t =
        length2 > 0 ? btClamped((centre - start).dot(along) / length2, btScalar(0), btScalar(1))
                    : btScalar(0);
    const btScalar reach = radius + capsule.getRadius();
    return (centre - (start + along * t)).length2() <= reach * reach;
}

/// Exact answers for a sphere against the simple shapes; none for the other pairs.
std::optional<bool> SphereOverlap(const btCollisionObject& sphere, const btCollisionObject& other) {
    const auto& shape = static_cast<const btSphereShape&>(*sphere.getCollisionShape());
    const btVector3& centre = sphere.getWorldTransform().getOrigin();
    const btCollisionShape& otherShape = *other.getCollisionShape();
    switch (otherShape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar reach =
                shape.getRadius() + static_cast<const btSphereShape&>(otherShape).getRadius();
            return (other.getWorldTransform().getOrigin() - centre).length2() <= reach * reach;
        }
        case BOX_SHAPE_PROXYTYPE:
            return SphereTouchesBox(centre, shape.getRadius(),
                                    static_cast<const btBoxShape&>(otherShape),
                                    other.getWorldTransform());
        case CAPSULE_SHAPE_PROXYTYPE:
            return SphereTouchesCapsule(centre, shape.getRadius(),
                                        static_cast<const btCapsuleShape&>(otherShape),
                                        other.getWorldTransform());
        default:
            return std::nullopt;
    }
}

}  // namespace

namespace {

constexpr btScalar kParallel = 1.0e-12f;  ///< A direction component this small runs parallel.

/// Entry of the segment a + t·d (t in 0..1) into a box of half size half centred at the
/// origin, by its slabs.
std::optional<SegmentEntry> EnterBox(const btVector3& a, const btVector3& d,
                                     const btVector3& half) {
    btScalar enter = -BT_LARGE_FLOAT;
    btScalar leave = BT_LARGE_FLOAT;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < kParallel) {
            if (a[axis] < -half[axis] || a[axis] > half[axis]) {
                return std::nullopt;
            }
            continue;
        }
        btScalar near = (-half[axis] - a[axis]) / d[axis];
        btScalar far = (half[axis] - a[axis]) / d[axis];
        if (near > far) {
            std::swap(near, far);
        }
        if (near > enter) {
            enter = near;
            enterAxis = axis;
        }
        leave = std::min(leave, far);
    }
    if (enterAxis < 0 || enter < 0 || enter > leave || enter > 1) {
        return std::nullopt;  // parallel inside, starts inside, misses or ends short
    }
    SegmentEntry entry;
    entry.fraction = enter;
    entry.normal = btVector3(0, 0, 0);
    entry.normal[enterAxis] = d[enterAxis] > 0 ? -1 : 1;
    return entry;
}

/// Entry parameter of a + t·d into a sphere of the given radius around centre, if a is
/// outside it and the line meets it ahead.
std::optional<btScalar> EnterSphereAt(const btVector3& a, const btVector3& d,
                                      const btVector3& centre, btScalar radius) {
    const btVector3 offset = a - centre;
    const btScalar c = offset.length2() - radius * radius;
    const btScalar dd = d.length2();
    const btScalar b = offset.dot(d);
    if (c < 0 || b >= 0 || dd <= 0) {
        return std::nullopt;  // inside, or heading away
    }
    const btScalar discriminant = b * b - dd * c;
    if (discriminant < 0) {
        return std::nullopt;
    }
    return (-b - std::sqrt(discriminant)) / dd;
}

std::optional<SegmentEntry> EnterSphere(const btVector3& a, const btVector3& d, btScalar radius) {
    const std::optional<btScalar> t = EnterSphereAt(a, d, btVector3(0, 0, 0), radius);
    if (!t || *t > 1) {
        return std::nullopt;
    }
    return SegmentEntry{*t, (a + d * *t).normalized()};
}

/// Entry into a capsule whose cap centres are at ±halfHeight on an axis: the side of the
/// cylinder between the caps, or the nearer cap.
std::optional<SegmentEntry> EnterCapsule(const btVector3& a, const btVector3& d, btScalar radius,
                                         btScalar halfHeight, int axis) {
    const btScalar along = btClamped(a[axis], -halfHeight, halfHeight);
    btVector3 nearestOnAxis(0, 0, 0);
    nearestOnAxis[axis] = along;
    if ((a - nearestOnAxis).length2() < radius * radius) {
        return std::nullopt;  // starts inside
    }
    std::optional<btScalar> best;
    btVector3 normal(0, 1, 0);
    // The side: the segment projected across the axis meets the circle.
    btVector3 aAcross = a;
    btVector3 dAcross = d;
    aAcross[axis] = 0;
    dAcross[axis] = 0;
    if (const auto t = EnterSphereAt(aAcross, dAcross, btVector3(0, 0, 0), radius)) {
        const btScalar height = a[axis] + d[axis] * *t;
        if (height >= -halfHeight && height <= halfHeight) {
            best = *t;
            normal = (aAcross + dAcross * *t).normalized();
        }
    }
    for (const btScalar end : {-halfHeight, halfHeight}) {
        btVector3 centre(0, 0, 0);
        centre[axis] = end;
        if (const auto t = EnterSphereAt(a, d, centre, radius); t && (!best || *t < *best)) {
            best = *t;
            normal = (a + d * *t - centre).normalized();
        }
    }
    if (!best || *best > 1) {
        return std::nullopt;
    }
    return SegmentEntry{*best, normal};
}

/// Any other shape: Bullet's own ray test.
std::optional<SegmentEntry> EnterByBullet(const btCollisionObject& object, const btVector3& from,
                                          const btVector3& to) {
    btCollisionWorld::ClosestRayResultCallback callback(from, to);
    callback.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    btCollisionWorld::rayTestSingle(
        btTransform(btQuaternion::getIdentity(), from),
        btTransform(btQuaternion::getIdentity(), to), const_cast<btCollisionObject*>(&object),
        object.getCollisionShape(), object.getWorldTransform(), callback);
    if (!callback.hasHit()) {
        return std::nullopt;
    }
    return SegmentEntry{callback.m_closestHitFraction, callback.m_hitNormalWorld};
}

}  // namespace

std::optional<SegmentEntry> EnterVolume(const btCollisionObject& object, const btVector3& from,
                                        const btVector3& to) {
    const btTransform& placement = object.getWorldTransform();
    const btVector3 a = placement.invXform(from);
    const btVector3 d = placement.invXform(to) - a;
    const btCollisionShape& shape = *object.getCollisionShape();
    std::optional<SegmentEntry> entry;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            entry =
                EnterBox(a, d, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            entry = EnterSphere(a, d, static_cast<const btSphereShape&>(shape).getRadius());
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            entry = EnterCapsule(a, d, capsule.getRadius(), capsule.getHalfHeight(),
                                 capsule.getUpAxis());
            break;
        }
        default:
            return EnterByBullet(object, from, to);
    }
    if (entry) {
        entry->normal = placement.getBasis() * entry->normal;
    }
    return entry;
}

bool VolumesOverlap(const btCollisionObject& a, const btCollisionObject& b) {
    // Spheres (vision spheres, pickups) meet most shapes: those are answered exactly and fast.
    if (a.getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        if (const std::optional<bool> answer = SphereOverlap(a, b)) {
            return *answer;
        }
    }
    if (b.getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        if (const std::optional<bool> answer = SphereOverlap(b, a)) {
            return *answer;
        }
    }
    // Bullet's shapes are a core swept by their margin (all of a sphere, a capsule's radius,
    // a box's rounded edges): they overlap when the cores are closer than the two margins.
    const auto* shapeA = static_cast<const btConvexShape*>(a.getCollisionShape());
    const auto* shapeB = static_cast<const btConvexShape*>(b.getCollisionShape());
    const btVector3 between = b.getWorldTransform().getOrigin() - a.getWorldTransform().getOrigin();
    btGjkEpaSolver2::sResults result;
    const btVector3 guess = between.fuzzyZero() ? btVector3(1, 0, 0) : between;
    if (btGjkEpaSolver2::Distance(shapeA, a.getWorldTransform(), shapeB, b.getWorldTransform(),
                                  guess, result)) {
        return result.distance <= shapeA->getMargin() + shapeB->getMargin();
    }
    return result.status == btGjkEpaSolver2::sResults::Penetrating;
}

}  // namespace engine
