#include "engine/physics/PhysicsBody.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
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
