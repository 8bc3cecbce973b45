#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// A line through points, drawn by the renderer while the component is enabled on a shown
/// object: positions in world space (or the object's local space), a width and a colour, open
/// or closed into a loop.
class LineRenderer : public Component {
  public:
    int PositionCount() const { return static_cast<int>(positions_.size()); }
    /// New points start at the origin; a negative count means none.
    void SetPositionCount(int count);
    const std::vector<Vec3>& Positions() const { return positions_; }
    void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
    /// A point outside the count is ignored, with a warning in the log.
    void SetPosition(int index, const Vec3& position);
    /// The point, or the origin for an index outside the count.
    Vec3 GetPosition(int index) const;

    /// Width of the line. [world units, >= 0]
    float Width() const { return width_; }
    void SetWidth(float width) { width_ = width > 0 ? width : 0; }
    /// Red, green, blue and alpha (x, y, z, w) in 0..1.
    const Vec4& Color() const { return color_; }
    void SetColor(const Vec4& color) { color_ = color; }
    /// The last point joins the first.
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    /// Points in world space (true, the default) or in the object's local space.
    bool UseWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool useWorldSpace) { useWorldSpace_ = useWorldSpace; }

  private:
    std::vector<Vec3> positions_;
    float width_ = 0.1f;
    Vec4 color_{1, 1, 1, 1};
    bool loop_ = false;
    bool useWorldSpace_ = true;
};

}  // namespace engine
