/*
 * Scales the capsule's radius and height into world units.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

ColliderShape CapsuleCollider::WorldShape(const Vec3& lossyScale) const {
    const int axis = static_cast<int>(direction_);
    const Vec3 scale(std::abs(lossyScale.x), std::abs(lossyScale.y), std::abs(lossyScale.z));
    float across = 0;
    for (int i = 0; i < 3; ++i) {
        if (i != axis) {
            across = std::max(across, scale[i]);
        }
    }
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.axis = axis;
    shape.radius = std::abs(radius_) * across;
    // Defaults at scale (3, 1, 1): radius 0.5 * 3 = 1.5, so height 2 is raised to 3, leaving just
    // the two caps.
    shape.height = std::max(std::abs(height_) * scale[axis], 2.0f * shape.radius);
    return shape;
}

}  // namespace engine
