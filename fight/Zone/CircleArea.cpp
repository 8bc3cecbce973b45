/*
 * Computes the points of a horizontal circle and hands them to a line renderer; without a
 * renderer, or with no positive step count, nothing is drawn.
 */
#include "fight/Zone/CircleArea.h"

#include <cmath>
#include <vector>

#include "engine/fx/LineRenderer.h"

namespace FightSystem {

void CircleArea::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    _lineRenderer = authoring.lineRenderer;
    _yOffset = authoring.yOffset;
    _steps = authoring.steps;
}

void CircleArea::DrawCircle(float radius) {
    engine::LineRenderer* line = _lineRenderer.Get();
    if (line == nullptr || _steps <= 0) {
        return;
    }
    std::vector<engine::Vec3> points;
    points.reserve(static_cast<std::size_t>(_steps) + 1);
    for (int i = 0; i < _steps; ++i) {
        // Converted to float before dividing, as integer division would give 0 for every i. Four
        // steps give 0, 90, 180 and 270 degrees.
        const float angle =
            static_cast<float>(i) / static_cast<float>(_steps) * 2.0f * engine::math::kPi;
        points.emplace_back(std::cos(angle) * radius, _yOffset, std::sin(angle) * radius);
    }
    // Repeats the point at angle 0 exactly, so the ring closes without a rounding gap.
    points.emplace_back(radius, _yOffset, 0.0f);
    line->SetPositions(std::move(points));
}

}  // namespace FightSystem
