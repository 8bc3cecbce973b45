/*
 * Works out where a target's marker belongs on the screen. Locate projects the target through the
 * camera and returns that point when it lies in front and between the insets. Otherwise it runs a
 * line from the centre of that area toward the target and stops at the border, less the margin.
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

void OffScreenIndicator::SetScreenInsets(float top, float bottom) {
    // With each inset at most half the height, the lower limit cannot pass the upper one.
    topInset_ = std::clamp(top, 0.0f, 0.5f);
    bottomInset_ = std::clamp(bottom, 0.0f, 0.5f);
}

OffScreenIndicator::Placement OffScreenIndicator::Locate(const Camera& camera,
                                                         float borderMargin) const {
    const GameObject* target = Target();
    const Vec3 projected = camera.WorldToScreenPoint(target->transform().Position());
    const Vec2 size = Camera::ScreenSize();
    // The part of the screen between the insets; the marker points from its centre.
    const float low = size.y * bottomInset_;
    const float high = size.y * (1.0f - topInset_);
    Placement placement;
    const Vec2 point(projected);
    if (projected.z > 0.0f && point.x >= 0.0f && point.x <= size.x && point.y >= low &&
        point.y <= high) {
        placement.onScreen = true;
        placement.screen = point;
        return placement;
    }
    const Vec2 center(size.x * 0.5f, (low + high) * 0.5f);
    // Behind the camera the projection is mirrored through the centre.
    Vec2 toward = projected.z > 0.0f ? point - center : center - point;
    // A target straight behind the camera gives no direction to point in, so the marker goes to
    // the bottom.
    if (glm::length(toward) < 1e-4f) {
        toward = Vec2(0.0f, -1.0f);
    }
    // A margin wider than half the area gives 0 here, which puts the marker at the centre.
    const Vec2 half =
        glm::max(Vec2(size.x * 0.5f, (high - low) * 0.5f) - Vec2(borderMargin), Vec2(0.0f));
    const float inf = std::numeric_limits<float>::infinity();
    const float scaleX = toward.x != 0.0f ? half.x / std::abs(toward.x) : inf;
    const float scaleY = toward.y != 0.0f ? half.y / std::abs(toward.y) : inf;
    // The smaller factor is the border met first. With half (900, 500) and toward (1800, 500) the
    // factors are 0.5 and 1, so the marker sits (900, 250) from the centre. A zero component never
    // meets its border, hence the infinity.
    placement.screen = center + toward * std::min(scaleX, scaleY);
    placement.angle = glm::degrees(std::atan2(toward.y, toward.x));
    return placement;
}

}  // namespace engine::ui
