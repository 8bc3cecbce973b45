/*
 * Keeps a line's points in one vector whose size is the point count; access by index is checked
 * against it and does not grow the line.
 */
#include "engine/fx/LineRenderer.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    // Resizing keeps the points that still fit: going from 3 to 2 drops the last one.
    positions_.resize(count > 0 ? static_cast<std::size_t>(count) : 0, Vec3(0, 0, 0));
}

void LineRenderer::SetPosition(int index, const Vec3& position) {
    if (index < 0 || index >= PositionCount()) {
        Log::Warning("Line point " + std::to_string(index) + " is outside the " +
                     std::to_string(PositionCount()) + " points of the line");
        return;
    }
    positions_[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) {
        return Vec3(0, 0, 0);
    }
    return positions_[static_cast<std::size_t>(index)];
}

}  // namespace engine
