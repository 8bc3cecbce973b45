#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TriangleSpans.h"

namespace engine::render {

/// Where the opaque triangles still to come will cover the image, row by row, so that what is
/// drawn before them there (the clear, a large ground under the arena's floor) can be skipped:
/// those pixels are written over whole later, whatever was drawn or blended there before.
/// Only a few large triangles are counted, each row as one run of columns known to be covered
/// (the longest, where the runs of several triangles do not touch): all a floor needs.
class OpaqueCover {
  public:
    static constexpr std::size_t kMaxTriangles = 32;

    /// Starts a frame of this size, with no triangles counted.
    void Reset(const Vec2Int& size);
    /// A triangle that the frame writes opaque, every pixel TriangleSpans gives it, at this
    /// place in the frame's order; places grow from one call to the next. Answers false once
    /// kMaxTriangles are counted. An inset triangle is counted without its top and bottom rows
    /// and each row's end pixels: those of a half of an upright rectangle, which may be drawn
    /// as that rectangle (its sides cut to whole pixels) rather than as a triangle.
    bool Add(std::size_t place, const std::array<Vec2, 3>& corners, bool inset = false);
    /// After the last Add: what each counted triangle and those after it cover.
    void Build();
    /// Drawing has reached this place in the order: only triangles after it cover now.
    void Reach(std::size_t place);

    /// Whether a triangle after the place reached covers anything: if not, every pixel drawn
    /// from here on is visible.
    bool CoversAhead() const { return reached_ < triangles_.size(); }
    /// Calls draw(x, width) for the runs of row y's columns x .. x + width - 1 that no
    /// triangle after the place reached covers.
    template <typename Draw>
    void Visible(int y, int x, int width, Draw&& draw) const {
        const std::array<int, 2>& covered = Covered(y);
        const int end = x + width;
        if (covered[0] >= covered[1] || covered[1] <= x || covered[0] >= end) {
            draw(x, width);
            return;
        }
        if (covered[0] > x) {
            draw(x, covered[0] - x);
        }
        if (covered[1] < end) {
            draw(covered[1], end - covered[1]);
        }
    }

  private:
    const std::array<int, 2>& Covered(int y) const {
        return runs_[reached_ * static_cast<std::size_t>(size_.y) + static_cast<std::size_t>(y)];
    }

    struct Counted {
        std::size_t place;
        std::array<Vec2, 3> corners;
        bool inset;
    };
    /// Joins triangle k's runs into block k.
    void Cover(std::size_t k);

    Vec2Int size_{0, 0};
    std::vector<Counted> triangles_;
    /// Per counted triangle k (and one more, covering nothing), per row: the run of columns
    /// [first, end) that triangles k and after cover.
    std::vector<std::array<int, 2>> runs_;
    std::size_t reached_ = 0;  ///< Triangles passed: those from here on cover.
    std::vector<PixelSpan> spans_;
};

}  // namespace engine::render
