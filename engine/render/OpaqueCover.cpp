/*
 * Keeps, for each image row, one run of columns that later opaque triangles will overwrite, so
 * that earlier drawing can skip it. Reset, Add in drawing order and Build come first; Reach then
 * advances reached_, which picks the block of runs_ that Visible reads.
 */
#include "engine/render/OpaqueCover.h"

namespace engine::render {
namespace {

/// The longer of two runs, or both as one where they overlap or touch.
std::array<int, 2> Joined(const std::array<int, 2>& a, const std::array<int, 2>& b) {
    if (a[0] >= a[1]) {
        return b;
    }
    if (b[0] >= b[1]) {
        return a;
    }
    // Ends are exclusive: {2, 5} and {5, 9} become {2, 9}. Joining across a gap would leave
    // uncovered pixels undrawn.
    if (a[1] >= b[0] && b[1] >= a[0]) {
        return {std::min(a[0], b[0]), std::max(a[1], b[1])};
    }
    return a[1] - a[0] >= b[1] - b[0] ? a : b;
}

}  // namespace

void OpaqueCover::Reset(const Vec2Int& size) {
    size_ = size;
    triangles_.clear();
    runs_.assign(static_cast<std::size_t>(size.y), {0, 0});
    reached_ = 0;
}

bool OpaqueCover::Add(std::size_t place, const std::array<Vec2, 3>& corners, bool inset) {
    if (triangles_.size() >= kMaxTriangles) {
        return false;
    }
    triangles_.push_back({place, corners, inset});
    return true;
}

void OpaqueCover::Build() {
    const auto rows = static_cast<std::size_t>(size_.y);
    const std::size_t count = triangles_.size();
    // The last block covers nothing; each block before it adds its triangle to the next one.
    runs_.assign((count + 1) * rows, {0, 0});
    // Backwards, since block k starts as a copy of block k + 1.
    for (std::size_t k = count; k-- > 0;) {
        std::copy(runs_.begin() + static_cast<std::ptrdiff_t>((k + 1) * rows),
                  runs_.begin() + static_cast<std::ptrdiff_t>((k + 2) * rows),
                  runs_.begin() + static_cast<std::ptrdiff_t>(k * rows));
        Cover(k);
    }
    reached_ = 0;
}

void OpaqueCover::Cover(std::size_t k) {
    spans_.clear();
    TriangleSpans::Append(triangles_[k].corners, size_, spans_);
    const int trim = triangles_[k].inset ? 1 : 0;
    const std::size_t rows = static_cast<std::size_t>(size_.y);
    for (std::size_t i = trim; i + trim < spans_.size(); ++i) {
        const PixelSpan& span = spans_[i];
        // Trimmed, x 10 and width 5 give {11, 14}; width 1 gives {11, 10}, which Joined takes as
        // empty.
        const std::array<int, 2> covered{span.x + trim, span.x + span.width - trim};
        auto& run = runs_[k * rows + static_cast<std::size_t>(span.y)];
        run = Joined(run, covered);
    }
}

void OpaqueCover::Reach(std::size_t place) {
    // Passes the triangle at this place too, so it never hides itself.
    while (reached_ < triangles_.size() && triangles_[reached_].place <= place) {
        ++reached_;
    }
}

}  // namespace engine::render
