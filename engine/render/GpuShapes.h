#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::render {

/// Draws a frame's handed shapes (DrawShape) with the GPU of the window's renderer, where it is
/// a browser's WebGL: every shape's mesh is kept on the GPU once, a frame sends only where each
/// shape stands and its colour (one call for all the shapes of a mesh), and the GPU moves, culls,
/// shades and depth-tests the faces. A phone's main thread then spends nothing per face, where
/// projecting, sorting and handing over thousands of faces was most of a fight's frame.
///
/// Faces are shaded as on the CPU (the same light, glow and sides); where shapes cross, the depth
/// test is exact where the CPU's painter's order sorts whole faces.
///
/// Elsewhere (the desktop's software renderer, images in memory) there is no such GPU: Make
/// answers null and the shapes are projected on the CPU.
class GpuShapes {
  public:
    /// The shapes' drawing for the renderer's GL context, or null when it has none that can
    /// draw them (no WebGL, no depth buffer, no instanced drawing).
    static std::unique_ptr<GpuShapes> Make(SDL_Renderer* renderer);
    ~GpuShapes();
    GpuShapes(const GpuShapes&) = delete;
    GpuShapes& operator=(const GpuShapes&) = delete;

    /// A corner of a triangle drawn among the shapes: drawing pixels, colour, texture
    /// coordinates in the atlas, and its triangle's depth along the view.
    struct Corner {
        float x = 0.0f;
        float y = 0.0f;
        std::uint8_t red = 255;
        std::uint8_t green = 255;
        std::uint8_t blue = 255;
        std::uint8_t alpha = 255;
        float u = 0.0f;
        float v = 0.0f;
        float depth = 0.0f;
    };

    /// Corners [first, end) of plain triangles, which need nothing of the atlas, and how many of
    /// the drawing's pixels they cover at most.
    struct PlainRun {
        std::size_t first = 0;
        std::size_t end = 0;
        float area = 0.0f;
    };

    /// A run of plain triangles covering at least this share of the drawing is drawn without
    /// sampling the atlas. A phone's GPU samples a texture for every pixel a triangle covers, and
    /// the fight's ground and the dark beyond its zone cover the screen about twice over; a
    /// smaller run stays in its neighbours' draw, as a draw of its own costs the main thread
    /// more than its samples cost the GPU.
    static constexpr float kPlainRunShare = 1.0f / 16.0f;

    /// Triangles through the atlas, in drawing order: those under the shapes (the ground), the
    /// world's effects among them [worldBegin, worldEnd), and those over them (the panels and
    /// the screen's). The runs of plain triangles lie in plainRuns, in order and apart.
    struct Layers {
        std::vector<Corner> corners;
        std::size_t worldBegin = 0;
        std::size_t worldEnd = 0;
        std::vector<PlainRun> plainRuns;

        /// Adds the three corners at `first`, of a triangle of that area, to the plain runs,
        /// joining the last run where it ends there.
        void AddPlainTriangle(std::size_t first, float area);
        /// Keeps only the runs covering at least kPlainRunShare of the drawing's area.
        void KeepLargePlainRuns(float drawingArea);
    };

    /// Draws over what the renderer drew so far (SDL's queue is sent first): the triangles
    /// under the shapes blended in their order, then the shapes with depth cleared, then the
    /// effects blended in their order (farther first), each hidden where a shape lies nearer
    /// (the CPU sorted them with the shapes' faces), then the triangles over them. Triangles
    /// sample the atlas, an SDL texture of the same renderer in SDL's ARGB layout. Leaves the
    /// GL state as SDL's renderer expects it.
    void Draw(const std::vector<DrawShape>& shapes, const Layers& layers, SDL_Texture* atlas,
              const ShapeView& view);

  private:
    struct Impl;
    explicit GpuShapes(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::render
