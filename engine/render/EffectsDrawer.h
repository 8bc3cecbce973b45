#pragma once

#include <array>
#include <optional>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderView.h"
#include "engine/render/TextMetrics.h"

namespace engine {
class LineRenderer;
class ParticleSystem;
class Scene;
class TextMesh;
}  // namespace engine

namespace engine::render {

/// Turns the scene's effects into triangles seen from the camera: particle bursts as soft dots
/// facing the camera, lines as ribbons facing the camera (both sorted with the shapes), and
/// texts standing in the scene, which float over the world like its panels.
class EffectsDrawer {
  public:
    EffectsDrawer(DrawList& list, TextMetrics& metrics, const RenderView& view)
        : list_(list), metrics_(metrics), view_(view) {}

    void Draw(const Scene& scene);

  private:
    void DrawParticles(const ParticleSystem& effect);
    void DrawLine(const LineRenderer& line);
    void DrawTextMesh(const TextMesh& text);
    /// The pixel size a text's images are made at, before stepping, for the size it shows.
    static int ImagePixelSize(const TextMesh& text, float shownPixels);
    /// The corners on the surface, or nothing where one lies behind the camera.
    std::optional<std::array<Vec2, 4>> Projected(const std::array<Vec3, 4>& corners) const;
    /// A quad of four world corners (top left, top right, bottom right, bottom left); skipped
    /// when a corner is behind the camera.
    void AddWorldQuad(const std::array<Vec3, 4>& corners, const Vec4& color, int texture,
                      DrawList::Layer layer, float depth);

    DrawList& list_;
    TextMetrics& metrics_;
    const RenderView& view_;
};

}  // namespace engine::render
