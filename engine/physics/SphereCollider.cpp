/*
 * Sizes a sphere by its largest absolute scale axis: radius 0.5 under scale (1, -3, 2) gives 1.5,
 * never a negative radius.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

ColliderShape SphereCollider::WorldShape(const Vec3& lossyScale) const {
    const float largest =
        std::max({std::abs(lossyScale.x), std::abs(lossyScale.y), std::abs(lossyScale.z)});
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.radius = std::abs(radius_) * largest;
    return shape;
}

}  // namespace engine
