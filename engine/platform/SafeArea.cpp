/*
 * Holds one set of screen-edge insets for the whole program and derives the usable rectangle from
 * it. Insets are cleaned when stored; RectOf fits a copy to the given screen, so shrinking for a
 * small screen does not alter the stored values.
 */
#include "engine/platform/SafeArea.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

SafeArea::Insets& Current() {
    static SafeArea::Insets insets;
    return insets;
}

float Sane(float inset) {
    // An infinite inset would make Fit multiply infinity by zero and yield NaN.
    return std::isfinite(inset) ? std::max(0.0f, inset) : 0.0f;
}

/// Shrinks a pair of opposite insets so that at least a pixel of the span stays between them.
void Fit(float span, float& low, float& high) {
    // With a span of 100 and insets 80 and 40, room is 99 and keep 0.825, giving 66 and 33.
    const float room = std::max(0.0f, span - 1.0f);
    if (low + high > room && low + high > 0.0f) {
        const float keep = room / (low + high);
        low *= keep;
        high *= keep;
    }
}

}  // namespace

void SafeArea::SetInsets(const Insets& insets) {
    Current() =
        Insets{Sane(insets.left), Sane(insets.top), Sane(insets.right), Sane(insets.bottom)};
}

const SafeArea::Insets& SafeArea::CurrentInsets() {
    return Current();
}

void SafeArea::RectOf(const Vec2& screen, Vec2& min, Vec2& size) {
    Insets insets = Current();
    Fit(screen.x, insets.left, insets.right);
    Fit(screen.y, insets.bottom, insets.top);
    min = Vec2(insets.left, insets.bottom);
    size =
        glm::max(screen - Vec2(insets.left + insets.right, insets.bottom + insets.top), Vec2(0.0f));
}

}  // namespace engine

extern "C" void mergelings_set_safe_area(float left, float top, float right, float bottom) {
    engine::SafeArea::SetInsets(engine::SafeArea::Insets{left, top, right, bottom});
}
