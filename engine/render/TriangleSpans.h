#pragma once

#include <array>
#include <vector>

#include "engine/core/Math.h"

namespace engine::render {

/// One row of pixels: columns x .. x + width - 1 of row y.
struct PixelSpan {
    int x = 0;
    int y = 0;
    int width = 0;
};

/// The pixels SDL's software renderer fills for a plain triangle, as rows, so that a large
/// triangle can be filled a row at a time instead of testing every pixel of its bounding box.
/// It follows that renderer's rules exactly: corners cut to whole pixels, a pixel filled when
/// its centre is inside, and the top-left rule on the edges (each pixel of two triangles that
/// share an edge is filled once).
class TriangleSpans {
  public:
    /// Appends the rows of a triangle with corners in pixels, clipped to a surface of the size
    /// given; nothing for a flat triangle.
    static void Append(const std::array<Vec2, 3>& corners, const Vec2Int& surface,
                       std::vector<PixelSpan>& out);
};

}  // namespace engine::render
