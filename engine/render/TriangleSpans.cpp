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

/// floor(numerator / denominator) for a positive denominator. A floating-point division (far
/// quicker than a 64-bit integer one) lands within one of the answer, which is then made exact.
std::int64_t FloorDivide(std::int64_t numerator, std::int64_t denominator) {
    auto quotient = static_cast<std::int64_t>(
        std::floor(static_cast<double>(numerator) / static_cast<double>(denominator)));
    while (quotient * denominator > numerator) {
        --quotient;
    }
    while ((quotient + 1) * denominator <= numerator) {
        ++quotient;
    }
    return quotient;
}

/// floor(value / divisor) for a value that grows by a fixed amount from a row to the next, kept
/// as a quotient and a remainder so that a row costs no division.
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

/// Far beyond any column, for the side an edge does not bound.
constexpr std::int64_t kFar = std::int64_t{1} << 40;

/// One edge's test from a first row down, as a bound on the columns of each row: the pixel at
/// column x is on the inner side when start + step * x >= 0, start growing by rowStep from a
/// row to the next. An edge along a row bounds no column; it bounds the rows instead.
class EdgeBound {
  public:
    EdgeBound(std::int64_t start, std::int64_t step, std::int64_t rowStep)
        : left_(step > 0),
          along_(step == 0),
          bound_(step == 0 ? -kFar : start, step == 0 ? 1 : std::abs(step),
                 step == 0 ? 0 : rowStep) {}

    /// The first and last columns the edge allows in the current row.
    std::int64_t First() const { return left_ ? -bound_.Quotient() : -kFar; }
    std::int64_t Last() const { return left_ || along_ ? kFar : bound_.Quotient(); }
    void NextRow() { bound_.Step(); }

  private:
    bool left_;
    bool along_;
    SteppedQuotient bound_;
};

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

    /// Narrows [top, bottom] to the rows inside an edge along a row.
    void NarrowRows(std::int64_t& top, std::int64_t& bottom) const {
        if (step != 0) {
            return;
        }
        if (rowStep > 0) {
            top = std::max(top, -FloorDivide(start, rowStep));
        } else {
            bottom = std::min(bottom, FloorDivide(start, -rowStep));
        }
    }
    EdgeBound FromRow(std::int64_t y) const {
        return EdgeBound(start + rowStep * y, step, rowStep);
    }
};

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
    const Edge e0(d1, d2, clockwise);
    const Edge e1(d2, d0, clockwise);
    const Edge e2(d0, d1, clockwise);
    // The bounding box runs up to, not through, the largest corner coordinates.
    const std::int64_t left =
        std::max<std::int64_t>(std::min({d0.x, d1.x, d2.x}) >> kFractionBits, 0);
    const std::int64_t right =
        std::min<std::int64_t>(std::max({d0.x, d1.x, d2.x}) >> kFractionBits, surface.x) - 1;
    std::int64_t top = std::max<std::int64_t>(std::min({d0.y, d1.y, d2.y}) >> kFractionBits, 0);
    std::int64_t bottom =
        std::min<std::int64_t>(std::max({d0.y, d1.y, d2.y}) >> kFractionBits, surface.y) - 1;
    for (const Edge* edge : {&e0, &e1, &e2}) {
        edge->NarrowRows(top, bottom);
    }
    if (top > bottom) {
        return;
    }
    // Three named bounds rather than an array, so that they stay in registers.
    EdgeBound b0 = e0.FromRow(top);
    EdgeBound b1 = e1.FromRow(top);
    EdgeBound b2 = e2.FromRow(top);
    for (std::int64_t y = top; y <= bottom; ++y) {
        const std::int64_t first = std::max({left, b0.First(), b1.First(), b2.First()});
        const std::int64_t last = std::min({right, b0.Last(), b1.Last(), b2.Last()});
        if (first <= last) {
            out.push_back(PixelSpan{static_cast<int>(first), static_cast<int>(y),
                                    static_cast<int>(last - first + 1)});
        }
        b0.NextRow();
        b1.NextRow();
        b2.NextRow();
    }
}

}  // namespace engine::render
