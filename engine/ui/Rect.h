#pragma once

#include <algorithm>

#include "engine/core/Math.h"

namespace engine::ui {

/// An axis-aligned rectangle given by its lower-left and upper-right corners. In screen space
/// the units are pixels, origin bottom left, y up.
struct Rect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};

    static Rect FromPositionSize(const Vec2& position, const Vec2& size) {
        return Rect{position, position + size};
    }

    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
    /// Edges count as inside, so a point on the border of two touching rectangles hits both.
    bool Contains(const Vec2& point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    /// Grows the rectangle to take in a point.
    void Encapsulate(const Vec2& point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
};

}  // namespace engine::ui
