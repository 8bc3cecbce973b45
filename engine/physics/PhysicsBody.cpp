#include "engine/physics/PhysicsBody.h"

#include <algorithm>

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

}  // namespace engine
