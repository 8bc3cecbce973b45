#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderView.h"

namespace engine::render {

/// Turns shapes into flat-shaded screen triangles: transforms them, drops the faces turned away
/// from the camera, clips what crosses the near plane (and what reaches far beyond the screen's
/// edges, to keep the rasterizer's numbers small) and shades each face by one fixed light.
class MeshProjector {
  public:
    explicit MeshProjector(const RenderView& view) : view_(view) {}

    /// Adds the visible faces of a mesh placed by a shape-to-world matrix, in the world layer
    /// sorted by their distance from the camera.
    void Project(const Mesh& mesh, const Mat4& localToWorld, const Vec4& color, DrawList& out);
    /// Faces that follow are drawn bright and unshaded (a glowing material) or shaded.
    void SetGlow(bool glow) { glow_ = glow; }
    /// Adds the faces of a mesh lying on the ground: in the ground layer, one ground shape over
    /// another by the height of their origins (higher drawn later), whatever their distance.
    void ProjectGround(const Mesh& mesh, const Mat4& localToWorld, const Vec4& color,
                       DrawList& out);
    /// The colour of a face whose world normal is given, under the fixed light.
    static Vec4 Shade(const Vec4& color, const Vec3& normal);

  private:
    /// A clip-space polygon, clipped against the near plane and the guard band.
    using Polygon = std::vector<Vec4>;
    /// Without a depth the faces sort by their own distance.
    void ProjectInto(const Mesh& mesh, const Mat4& localToWorld, const Vec4& color,
                     DrawList::Layer layer, std::optional<float> depth, DrawList& out);
    /// Adds a face none of whose corners needs clipping, unless it lies beyond the screen.
    void AddWhole(const std::array<std::uint16_t, 3>& triangle, const Vec4& color,
                  DrawList::Layer layer, std::optional<float> depth, DrawList& out);
    /// The pixels of a corner needing no clipping. Each corner is shared by several faces and
    /// many only by faces turned away: its pixels are worked out once, when a kept face needs
    /// them.
    const Vec2& PixelsOf(std::uint16_t corner);
    void ClipAndAdd(const Vec4& a, const Vec4& b, const Vec4& c, const Vec4& color,
                    DrawList::Layer layer, std::optional<float> depth, DrawList& out);
    /// Keeps the clip-space points p with dot(normal, p) >= offset.
    struct ClipPlane {
        Vec4 normal;
        float offset;
        float Side(const Vec4& p) const { return glm::dot(normal, p) - offset; }
    };
    static void ClipAgainst(const ClipPlane& plane, Polygon& polygon, Polygon& scratch);

    RenderView view_;
    bool glow_ = false;
    std::vector<Vec3> world_;
    std::vector<Vec4> clip_;
    std::vector<Vec2> pixels_;               ///< Of the corners needing no clipping.
    std::vector<std::uint8_t> pixelsKnown_;  ///< Whether a corner's pixels were worked out.
    std::vector<std::uint8_t> clipped_;      ///< Whether a corner needs clipping.
    Polygon polygon_;
    Polygon scratch_;
};

}  // namespace engine::render
