#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class LineRenderer;
}

namespace FightSystem {

/// Draws a circle around the world origin with a line.
class CircleArea : public engine::Component {
  public:
    struct Authoring {
        engine::Ref<engine::LineRenderer> lineRenderer;
        float yOffset = 0.0f;  ///< Height of the circle's points. [world units]
        int steps = 32;        ///< Number of segments. [> 0]
    };
    void Configure(const Authoring& authoring);

    /// Gives the line steps + 1 points on the circle of this radius, the last one closing it.
    void DrawCircle(float radius);

  private:
    engine::Ref<engine::LineRenderer> _lineRenderer;
    float _yOffset = 0.0f;
    int _steps = 32;
};

}  // namespace FightSystem
