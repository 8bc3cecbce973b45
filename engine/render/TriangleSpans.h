#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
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
    /// Calls visit(y, x, width) for the same rows, top to bottom, without gathering them.
    template <typename Visit>
    static void ForEach(const std::array<Vec2, 3>& corners, const Vec2Int& surface, Visit&& visit);

  private:
    /// floor(numerator / denominator) for a positive denominator, given 1 / denominator. A
    /// floating-point product (far quicker than a 64-bit integer division) misses the answer by at
    /// most one either way, for numerators far beyond a frame's (its error is below a millionth):
    /// cut toward zero it is one too many below zero, and rounding may leave it one off. One
    /// correction each way, without a branch (which half the triangles would take), makes it exact.
    static std::int64_t FloorDivide(std::int64_t numerator, std::int64_t denominator,
                                    double inverse) {
        auto quotient = static_cast<std::int64_t>(static_cast<double>(numerator) * inverse);
        quotient -= quotient * denominator > numerator ? 1 : 0;
        quotient += (quotient + 1) * denominator <= numerator ? 1 : 0;
        return quotient;
    }

    /// floor(value / divisor) for a value that grows by a fixed amount from a row to the next,
    /// kept as a quotient and a remainder so that a row costs no division.
    class SteppedQuotient {
      public:
        SteppedQuotient() = default;
        /// Inline, so that a triangle's three are worked out side by side: each waits on a
        /// division.
        SteppedQuotient(std::int64_t value, std::int64_t divisor, std::int64_t growth)
            : divisor_(divisor) {
            const double inverse = 1.0 / static_cast<double>(divisor);
            quotient_ = FloorDivide(value, divisor, inverse);
            remainder_ = value - quotient_ * divisor;
            quotientStep_ = FloorDivide(growth, divisor, inverse);
            remainderStep_ = growth - quotientStep_ * divisor;
        }

        std::int64_t Quotient() const { return quotient_; }
        void Step() {
            // Without a branch: whether the remainder carries changes from row to row and
            // would be guessed wrong half the time.
            remainder_ += remainderStep_;
            const bool carry = remainder_ >= divisor_;
            remainder_ -= carry ? divisor_ : 0;
            quotient_ += quotientStep_ + (carry ? 1 : 0);
        }

      private:
        std::int64_t divisor_ = 1;
        std::int64_t quotient_ = 0;
        std::int64_t remainder_ = 0;
        std::int64_t quotientStep_ = 0;
        std::int64_t remainderStep_ = 0;
    };

    /// A triangle's rows, in two runs: above its middle corner each row lies between the long
    /// edge (from the top corner to the bottom one) and the upper edge, below it between the
    /// long edge and the lower one. There the third edge bounds nothing more (the two meet at
    /// the middle corner, and no pixel centre lies on its row), so each row tests two edges,
    /// not three. A row's columns run from the negated quotient of the bound on the left to
    /// the quotient of the bound on the right, within [left, right].
    struct Rows {
        std::int64_t left = 0;
        std::int64_t right = -1;
        int top = 0;
        int split = 0;  ///< The first row below the middle corner.
        int bottom = -1;
        bool longOnLeft = false;
        SteppedQuotient longEdge;
        SteppedQuotient upperEdge;  ///< From the top row, when there are rows above split.
        SteppedQuotient lowerEdge;  ///< From split, when there are rows below it.
    };
    /// A triangle's rows; false for none.
    static bool RowsOf(const std::array<Vec2, 3>& corners, const Vec2Int& surface, Rows& rows);
    /// Visits rows from .. to between two edges, each stepped from row to row and left at the
    /// row after.
    template <typename Visit>
    static void Between(const Rows& rows, int from, int to, SteppedQuotient& leftEdge,
                        SteppedQuotient& rightEdge, Visit& visit) {
        // Stepped as copies, which stay in registers while the rows are visited.
        SteppedQuotient leftBound = leftEdge;
        SteppedQuotient rightBound = rightEdge;
        const std::int64_t left = rows.left;
        const std::int64_t right = rows.right;
        for (int y = from; y <= to; ++y) {
            const std::int64_t first = std::max(left, -leftBound.Quotient());
            const std::int64_t last = std::min(right, rightBound.Quotient());
            if (first <= last) {
                visit(y, static_cast<int>(first), static_cast<int>(last - first + 1));
            }
            leftBound.Step();
            rightBound.Step();
        }
        leftEdge = leftBound;
        rightEdge = rightBound;
    }
};

template <typename Visit>
void TriangleSpans::ForEach(const std::array<Vec2, 3>& corners, const Vec2Int& surface,
                            Visit&& visit) {
    Rows rows;
    if (!RowsOf(corners, surface, rows)) {
        return;
    }
    const int aboveEnd = std::min(rows.split - 1, rows.bottom);
    const int belowStart = std::max(rows.top, rows.split);
    if (rows.longOnLeft) {
        Between(rows, rows.top, aboveEnd, rows.longEdge, rows.upperEdge, visit);
        Between(rows, belowStart, rows.bottom, rows.longEdge, rows.lowerEdge, visit);
    } else {
        Between(rows, rows.top, aboveEnd, rows.upperEdge, rows.longEdge, visit);
        Between(rows, belowStart, rows.bottom, rows.lowerEdge, rows.longEdge, visit);
    }
}

}  // namespace engine::render
