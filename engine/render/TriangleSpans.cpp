#include "engine/render/TriangleSpans.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace engine::render {
namespace {

/// The renderer works in fixed point with one fraction bit: pixel centres fall on odd numbers.
constexpr int kFractionBits = 1;
constexpr std::int64_t kHalfPixel = 1 << (kFractionBits - 1);

struct FixedPoint {
    std::int64_t x;
    std::int64_t y;
};

FixedPoint ToFixed(const Vec2& corner) {
    // Cut toward zero, as a float-to-int conversion does.
    return {static_cast<std::int64_t>(static_cast<int>(corner.x)) << kFractionBits,
            static_cast<std::int64_t>(static_cast<int>(corner.y)) << kFractionBits};
}

std::int64_t Cross(const FixedPoint& a, const FixedPoint& b, std::int64_t x, std::int64_t y) {
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

/// Whether an edge is a top or a left one, whose pixel centres lying on it are filled.
bool IsTopLeft(const FixedPoint& a, const FixedPoint& b, bool clockwise) {
    if (clockwise) {
        return (a.y == b.y && a.x < b.x) || b.y < a.y;
    }
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

/// The edge from a to b, the test of the corner across from it.
struct Edge {
    std::int64_t start;    ///< The test at column 0 of row 0.
    std::int64_t step;     ///< Its growth from a column to the next.
    std::int64_t rowStep;  ///< Its growth from a row to the next.

    Edge(const FixedPoint& a, const FixedPoint& b, bool clockwise) {
        const std::int64_t sign = clockwise ? 1 : -1;
        const std::int64_t bias = IsTopLeft(a, b, clockwise) ? 0 : -1;
        constexpr std::int64_t kPixel = std::int64_t{1} << kFractionBits;
        start = sign * Cross(a, b, kHalfPixel, kHalfPixel) + bias;
        step = sign * (a.y - b.y) * kPixel;
        rowStep = sign * (b.x - a.x) * kPixel;
    }
};

}  // namespace

void TriangleSpans::Append(const std::array<Vec2, 3>& corners, const Vec2Int& surface,
                           std::vector<PixelSpan>& out) {
    ForEach(corners, surface, [&](int y, int x, int width) {
        out.push_back(PixelSpan{x, y, width});
    });
}

bool TriangleSpans::RowsOf(const std::array<Vec2, 3>& corners, const Vec2Int& surface, Rows& rows) {
    const std::array<FixedPoint, 3> d = {ToFixed(corners[0]), ToFixed(corners[1]),
                                         ToFixed(corners[2])};
    const std::int64_t area = Cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) {
        return false;
    }
    // The bounding box runs up to, not through, the largest corner coordinates. Corners lie
    // on even numbers and pixel centres on odd ones, so every row of the box has its centre
    // strictly between the top and bottom corners, and no centre lies on an edge along a row.
    rows.left = std::max<std::int64_t>(std::min({d[0].x, d[1].x, d[2].x}) >> kFractionBits, 0);
    rows.right =
        std::min<std::int64_t>(std::max({d[0].x, d[1].x, d[2].x}) >> kFractionBits, surface.x) - 1;
    const std::int64_t top =
        std::max<std::int64_t>(std::min({d[0].y, d[1].y, d[2].y}) >> kFractionBits, 0);
    const std::int64_t bottom =
        std::min<std::int64_t>(std::max({d[0].y, d[1].y, d[2].y}) >> kFractionBits, surface.y) - 1;
    if (top > bottom || rows.left > rows.right) {
        return false;
    }
    // The corners from the top down, ties in any order.
    int highest = 0;
    int middle = 1;
    int lowest = 2;
    if (d[middle].y < d[highest].y) {
        std::swap(middle, highest);
    }
    if (d[lowest].y < d[middle].y) {
        std::swap(lowest, middle);
    }
    if (d[middle].y < d[highest].y) {
        std::swap(middle, highest);
    }
    // The edge across from each corner, its test as the winding makes it.
    const bool clockwise = area > 0;
    auto across = [&](int corner) {
        return Edge(d[(corner + 1) % 3], d[(corner + 2) % 3], clockwise);
    };
    const std::int64_t split = d[middle].y >> kFractionBits;
    rows.top = static_cast<int>(top);
    rows.bottom = static_cast<int>(bottom);
    rows.split = static_cast<int>(std::clamp(split, top, bottom + 1));
    // The long edge never lies along a row (the triangle is not flat); a short one with rows
    // beside it does not either, and it bounds the other side.
    const Edge longEdge = across(middle);
    rows.longOnLeft = longEdge.step > 0;
    auto bound = [&](const Edge& edge, std::int64_t row) {
        return SteppedQuotient(edge.start + edge.rowStep * row, std::abs(edge.step), edge.rowStep);
    };
    rows.longEdge = bound(longEdge, top);
    if (rows.split > rows.top) {
        rows.upperEdge = bound(across(lowest), top);
    }
    if (rows.split <= rows.bottom) {
        rows.lowerEdge = bound(across(highest), rows.split);
    }
    return true;
}

}  // namespace engine::render
