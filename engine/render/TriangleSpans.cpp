#include "engine/render/TriangleSpans.h"

#include <algorithm>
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

std::int64_t FloorDivide(std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t quotient = numerator / denominator;
    return (numerator % denominator != 0 && (numerator < 0) != (denominator < 0)) ? quotient - 1
                                                                                  : quotient;
}

/// floor(value / divisor) for a value that grows by a fixed amount at every step, kept as a
/// quotient and a remainder so that a step costs no division.
class SteppedQuotient {
  public:
    SteppedQuotient(std::int64_t value, std::int64_t divisor, std::int64_t growth)
        : divisor_(divisor),
          quotient_(FloorDivide(value, divisor)),
          remainder_(value - quotient_ * divisor),
          quotientStep_(FloorDivide(growth, divisor)),
          remainderStep_(growth - quotientStep_ * divisor) {}

    std::int64_t Quotient() const { return quotient_; }
    void Step() {
        // Without a branch: whether the remainder carries changes from row to row and would
        // be guessed wrong half the time.
        remainder_ += remainderStep_;
        const std::int64_t carry = remainder_ >= divisor_ ? 1 : 0;
        remainder_ -= carry * divisor_;
        quotient_ += quotientStep_ + carry;
    }

  private:
    std::int64_t divisor_;
    std::int64_t quotient_;
    std::int64_t remainder_;
    std::int64_t quotientStep_;
    std::int64_t remainderStep_;
};

/// One edge's test row after row, from a first row down: the pixel at column x of a row is on
/// the inner side when start + step * x >= 0, start growing by rowStep from a row to the next.
class EdgeWalk {
  public:
    EdgeWalk(std::int64_t start, std::int64_t step, std::int64_t rowStep)
        : step_(step),
          start_(start),
          rowStep_(rowStep),
          bound_(start, step == 0 ? 1 : std::abs(step), rowStep) {}

    /// Narrows [first, last] to the columns of the current row on the inner side.
    void Narrow(std::int64_t& first, std::int64_t& last) const {
        if (step_ > 0) {
            first = std::max(first, -bound_.Quotient());
        } else if (step_ < 0) {
            last = std::min(last, bound_.Quotient());
        } else if (start_ < 0) {
            last = first - 1;
        }
    }
    void NextRow() {
        start_ += rowStep_;
        bound_.Step();
    }

  private:
    std::int64_t step_;
    std::int64_t start_;
    std::int64_t rowStep_;
    SteppedQuotient bound_;
};

/// The walk of the edge from a to b, the test of the corner across from it, from row y down.
EdgeWalk WalkEdge(const FixedPoint& a, const FixedPoint& b, bool clockwise, std::int64_t y) {
    const std::int64_t sign = clockwise ? 1 : -1;
    const std::int64_t bias = IsTopLeft(a, b, clockwise) ? 0 : -1;
    const std::int64_t centreY = (y << kFractionBits) + kHalfPixel;
    constexpr std::int64_t kPixel = std::int64_t{1} << kFractionBits;
    return EdgeWalk(sign * Cross(a, b, kHalfPixel, centreY) + bias, sign * (a.y - b.y) * kPixel,
                    sign * (b.x - a.x) * kPixel);
}

}  // namespace

void TriangleSpans::Append(const std::array<Vec2, 3>& corners, const Vec2Int& surface,
                           std::vector<PixelSpan>& out) {
    const FixedPoint d0 = ToFixed(corners[0]);
    const FixedPoint d1 = ToFixed(corners[1]);
    const FixedPoint d2 = ToFixed(corners[2]);
    const std::int64_t area = Cross(d0, d1, d2.x, d2.y);
    if (area == 0) {
        return;
    }
    const bool clockwise = area > 0;
    // The bounding box runs up to, not through, the largest corner coordinates.
    const std::int64_t left =
        std::max<std::int64_t>(std::min({d0.x, d1.x, d2.x}) >> kFractionBits, 0);
    const std::int64_t right =
        std::min<std::int64_t>(std::max({d0.x, d1.x, d2.x}) >> kFractionBits, surface.x) - 1;
    const std::int64_t top =
        std::max<std::int64_t>(std::min({d0.y, d1.y, d2.y}) >> kFractionBits, 0);
    const std::int64_t bottom =
        std::min<std::int64_t>(std::max({d0.y, d1.y, d2.y}) >> kFractionBits, surface.y) - 1;
    std::array<EdgeWalk, 3> edges = {WalkEdge(d1, d2, clockwise, top),
                                     WalkEdge(d2, d0, clockwise, top),
                                     WalkEdge(d0, d1, clockwise, top)};
    for (std::int64_t y = top; y <= bottom; ++y) {
        std::int64_t first = left;
        std::int64_t last = right;
        for (EdgeWalk& edge : edges) {
            edge.Narrow(first, last);
            edge.NextRow();
        }
        if (first <= last) {
            out.push_back(PixelSpan{static_cast<int>(first), static_cast<int>(y),
                                    static_cast<int>(last - first + 1)});
        }
    }
}

}  // namespace engine::render
