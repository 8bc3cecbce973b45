/*
 * Scales the box's local edge lengths into world half extents.
 */
#include "engine/physics/BoxCollider.h"

#include <glm/common.hpp>

namespace engine {

ColliderShape BoxCollider::WorldShape(const Vec3& lossyScale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    // Negative scales mirror the box; abs keeps its extents non-negative.
    shape.halfExtents = glm::abs(size_ * lossyScale) * 0.5f;
    return shape;
}

}  // namespace engine
