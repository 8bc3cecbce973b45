#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextMetrics.h"

namespace engine {
class Scene;
}

namespace engine::render {

/// Gathers what a scene shows into a frame's draw list: from the main camera, the shapes and
/// effects of the world and its floating panels; then, over them, the off-screen indicators and
/// the screen-space canvases in their drawing order; and last the corner text.
///
/// For a surface whose GPU draws shapes (handsShapes), the opaque standing shapes of the main
/// camera are handed to it whole rather than projected into triangles.
class FrameBuilder {
  public:
    FrameBuilder(const Scene& scene, const Vec2& surface, TextMetrics& metrics,
                 bool handsShapes = false)
        : scene_(scene), surface_(surface), metrics_(metrics), handsShapes_(handsShapes) {}

    void Build(DrawList& list, const std::string& cornerText = {});

  private:
    const Scene& scene_;
    Vec2 surface_;
    TextMetrics& metrics_;
    bool handsShapes_;
};

}  // namespace engine::render
