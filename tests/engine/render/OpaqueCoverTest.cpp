#include "engine/render/OpaqueCover.h"

#include <array>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::Vec2;
using engine::Vec2Int;
using engine::render::OpaqueCover;

using Runs = std::vector<std::pair<int, int>>;  // x and width of each run drawn

Runs VisibleRuns(const OpaqueCover& cover, int y, int x, int width) {
    Runs runs;
    cover.Visible(y, x, width, [&](int at, int count) { runs.emplace_back(at, count); });
    return runs;
}

// A 40 x 20 image whose left half (columns 0..19) is covered by two triangles at places 3 and
// 5, and a third, far to the right (columns 30..39), at place 8 that does not touch them.
class OpaqueCoverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        cover_.Reset(Vec2Int(40, 20));
        cover_.Add(3, {Vec2(0, 0), Vec2(20, 0), Vec2(20, 20)});
        cover_.Add(5, {Vec2(0, 0), Vec2(20, 20), Vec2(0, 20)});
        cover_.Add(8, {Vec2(30, 0), Vec2(40, 0), Vec2(40, 20)});
        cover_.Build();
    }
    OpaqueCover cover_;
};

TEST_F(OpaqueCoverTest, WhatIsDrawnBeforeACoverSkipsTheColumnsItWillWrite) {
    struct Case {
        std::size_t reached;
        int y, x, width;
        Runs visible;
    };
    const Case cases[] = {
        // Before both halves: the left half of every row is hidden, as one joined run.
        {0, 10, 0, 40, {{20, 20}}},
        {0, 10, 5, 10, {}},
        // The longer run is kept where two do not touch: row 2's far triangle is 8 wide.
        {0, 2, 25, 15, {{25, 15}}},
        // Past the first half, only the second (left of the diagonal) still covers.
        {3, 10, 0, 40, {{10, 30}}},
        {4, 10, 12, 4, {{12, 4}}},
        // Past both, the far triangle alone covers its columns (31..39 on row 2).
        {5, 2, 25, 15, {{25, 6}}},
        {8, 2, 25, 15, {{25, 15}}},
    };
    for (const Case& each : cases) {
        OpaqueCover cover = cover_;
        cover.Reach(each.reached);
        EXPECT_EQ(VisibleRuns(cover, each.y, each.x, each.width), each.visible)
            << "reached " << each.reached << ", row " << each.y << ", columns " << each.x << "+"
            << each.width;
    }
}

TEST(OpaqueCoverLimitTest, NoMoreThanTheMostTrianglesAreCountedAndNoneCoversNothing) {
    OpaqueCover cover;
    cover.Reset(Vec2Int(16, 16));
    for (std::size_t i = 0; i < OpaqueCover::kMaxTriangles; ++i) {
        EXPECT_TRUE(cover.Add(i, {Vec2(0, 0), Vec2(16, 0), Vec2(16, 16)}));
    }
    EXPECT_FALSE(cover.Add(OpaqueCover::kMaxTriangles, {Vec2(0, 0), Vec2(16, 0), Vec2(16, 16)}));
    cover.Build();
    cover.Reach(OpaqueCover::kMaxTriangles);
    EXPECT_EQ(VisibleRuns(cover, 8, 0, 16), (Runs{{0, 16}}));
}

}  // namespace
