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
class FrameBuilder {
  public:
    FrameBuilder(const Scene& scene, const Vec2& surface, TextMetrics& metrics)
        : scene_(scene), surface_(surface), metrics_(metrics) {}

    void Build(DrawList& list, const std::string& cornerText = {});

  private:
    const Scene& scene_;
    Vec2 surface_;
    TextMetrics& metrics_;
};

}  // namespace engine::render
