/*
 * Finds where a target's marker goes: its projected point while in view, otherwise the spot where
 * a line from the screen centre toward it meets the border inset by the margin, along with that
 * line's angle.
 */
#include "engine/ui/OffScreenIndicator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/platform/Camera.h"

namespace engine::ui {

GameObject* OffScreenIndicator::Target() const {
    return target_ ? target_.Get() : &gameObject();
}

OffScreenIndicator::Placement OffScreenIndicator::Locate(const Camera& camera,
                                                         float borderMargin) const {
    const GameObject* target = Target();
    const Vec3 projected = camera.WorldToScreenPoint(target->transform().Position());
    const Vec2 size = Camera::ScreenSize();
    Placement placement;
    const Vec2 point(projected);
    if (projected.z > 0.0f && point.x >= 0.0f && point.x <= size.x && point.y >= 0.0f &&
        point.y <= size.y) {
        placement.onScreen = true;
        placement.screen = point;
        return placement;
    }
    const Vec2 center = size * 0.5f;
    // Behind the camera the projection is mirrored through the centre.
    Vec2 toward = projected.z > 0.0f ? point - center : center - point;
    // A target straight behind gives no direction, so down is taken; this also keeps one of the
    // two scales below finite.
    if (glm::length(toward) < 1e-4f) {
        toward = Vec2(0.0f, -1.0f);
    }
    // Not below zero, or a margin over half the screen would throw the marker to the opposite
    // side.
    const Vec2 half = glm::max(center - Vec2(borderMargin), Vec2(0.0f));
    const float inf = std::numeric_limits<float>::infinity();
    const float scaleX = toward.x != 0.0f ? half.x / std::abs(toward.x) : inf;
    const float scaleY = toward.y != 0.0f ? half.y / std::abs(toward.y) : inf;
    // The edge reached first wins: half (500, 900) and toward (1000, 300) give scales 0.5 and 3,
    // so the marker sits (500, 150) from the centre.
    placement.screen = center + toward * std::min(scaleX, scaleY);
    placement.angle = glm::degrees(std::atan2(toward.y, toward.x));
    return placement;
}

}  // namespace engine::ui
