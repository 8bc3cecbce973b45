/*
 * Checks how ShelfPacker hands out room in a fixed area. Place takes a size and a frame number and
 * gives a spot or nothing, Use marks a spot as drawn in a later frame, and Holds tells whether a
 * spot still stands. Frame numbers do not fall within a test, because a shelf's last use decides
 * whether it may be emptied.
 */
#include "engine/render/ShelfPacker.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vec2Int;
using engine::render::ShelfPacker;
using engine::render::ShelfSpot;

struct Placed {
    ShelfSpot spot;
    Vec2Int size;
};

bool Overlap(const Placed& a, const Placed& b) {
    // Strict comparisons let rectangles share an edge: one at x 0 with width 30 and one at x 30 do
    // not overlap, as 30 < 30 is false.
    return a.spot.at.x < b.spot.at.x + b.size.x && b.spot.at.x < a.spot.at.x + a.size.x &&
           a.spot.at.y < b.spot.at.y + b.size.y && b.spot.at.y < a.spot.at.y + a.size.y;
}

TEST(ShelfPackerTest, RectanglesOfMixedSizesLieInsideAndApartUntilTheAreaIsFull) {
    const Vec2Int area(256, 256);
    ShelfPacker packer(area);
    const std::vector<Vec2Int> sizes = {{30, 12}, {70, 40}, {5, 5},    {256, 3}, {100, 12},
                                        {12, 30}, {64, 64}, {200, 20}, {1, 1},   {90, 41}};
    std::vector<Placed> placed;
    for (int round = 0; round < 20; ++round) {
        for (const Vec2Int& size : sizes) {
            // Each call names frame 1, so a full area refuses a rectangle instead of emptying a
            // shelf.
            if (const auto spot = packer.Place(size, 1)) {
                placed.push_back({*spot, size});
            }
        }
    }
    ASSERT_GT(placed.size(), sizes.size());
    int covered = 0;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed& a = placed[i];
        EXPECT_TRUE(a.spot.at.x >= 0 && a.spot.at.y >= 0 && a.spot.at.x + a.size.x <= area.x &&
                    a.spot.at.y + a.size.y <= area.y)
            << i;
        EXPECT_TRUE(packer.Holds(a.spot)) << "nothing is emptied within one frame: " << i;
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            EXPECT_FALSE(Overlap(a, placed[j])) << i << " and " << j;
        }
        covered += a.size.x * a.size.y;
    }
    EXPECT_GT(covered, area.x * area.y / 2) << "the area is not mostly wasted";
}

TEST(ShelfPackerTest, RectanglesThatCannotFitAreRefused) {
    ShelfPacker packer(Vec2Int(64, 32));
    // One size for each way to fail: no width, no height, 65 wide in 64, 33 tall in 32.
    for (const Vec2Int size : {Vec2Int(0, 5), Vec2Int(5, 0), Vec2Int(65, 1), Vec2Int(1, 33)}) {
        EXPECT_FALSE(packer.Place(size, 1)) << size.x << "x" << size.y;
    }
    EXPECT_TRUE(packer.Place(Vec2Int(64, 32), 1));
    EXPECT_FALSE(packer.Place(Vec2Int(1, 1), 1)) << "the area is full of this frame's";
}

// Numbers over fighters come and go: a full area makes room by emptying the shelf used longest
// ago, never one in use in the frame being drawn.
TEST(ShelfPackerTest, AFullAreaEmptiesTheShelfUsedLongestAgoAndKeepsThisFramesShelves) {
    // Each 10 x 10 rectangle fills a shelf's width, so three of them use up the 30 pixels of
    // height.
    ShelfPacker packer(Vec2Int(10, 30));
    const ShelfSpot first = *packer.Place(Vec2Int(10, 10), 1);
    const ShelfSpot second = *packer.Place(Vec2Int(10, 10), 2);
    const ShelfSpot third = *packer.Place(Vec2Int(10, 10), 3);
    packer.Use(first, 4);  // drawn again: now the second is the oldest

    // The last uses are now 4, 2 and 3, so the second shelf goes. The new rectangle leaves 2 of
    // its 10 pixels of width free.
    const auto fourth = packer.Place(Vec2Int(8, 9), 5);
    ASSERT_TRUE(fourth);
    EXPECT_EQ(fourth->at, second.at);
    EXPECT_FALSE(packer.Holds(second));
    EXPECT_TRUE(packer.Holds(first));
    EXPECT_TRUE(packer.Holds(third));
    EXPECT_TRUE(packer.Holds(*fourth));

    packer.Use(first, 6);
    packer.Use(third, 6);
    // This also marks the fourth's shelf as used in frame 6, so the next call finds no shelf it
    // may empty.
    EXPECT_TRUE(packer.Place(Vec2Int(2, 10), 6)) << "beside the fourth, on its shelf";
    EXPECT_FALSE(packer.Place(Vec2Int(3, 10), 6)) << "every shelf is in use in this frame";
    EXPECT_FALSE(packer.Place(Vec2Int(3, 11), 7)) << "no shelf is tall enough";

    packer.Clear();
    EXPECT_FALSE(packer.Holds(first));
    EXPECT_FALSE(packer.Holds(*fourth));
    EXPECT_TRUE(packer.Place(Vec2Int(10, 30), 8));
}

// Short images that come and go empty short shelves among themselves: a tall shelf used longer
// ago keeps its large image, until only it is tall enough.
TEST(ShelfPackerTest, AShortImageEmptiesAShortShelfBeforeATallOneUsedLongerAgo) {
    ShelfPacker packer(Vec2Int(10, 40));
    const ShelfSpot large = *packer.Place(Vec2Int(10, 20), 1);
    const ShelfSpot first = *packer.Place(Vec2Int(10, 10), 2);
    const ShelfSpot second = *packer.Place(Vec2Int(10, 10), 3);

    // The tall shelf was last used in frame 1 and the first short one in frame 2, yet the short
    // one is emptied.
    const auto number = packer.Place(Vec2Int(6, 8), 4);
    ASSERT_TRUE(number);
    EXPECT_EQ(number->at, first.at) << "the older of the short shelves";
    EXPECT_TRUE(packer.Holds(large));
    EXPECT_TRUE(packer.Holds(second));

    packer.Use(second, 5);
    packer.Use(*number, 5);
    // At 10 wide it cannot stand beside the 6 pixels of the number, so it needs a whole shelf.
    const auto wide = packer.Place(Vec2Int(10, 8), 5);
    ASSERT_TRUE(wide) << "the short shelves are in this frame's use: the tall one is emptied";
    EXPECT_EQ(wide->at, large.at);
    EXPECT_FALSE(packer.Holds(large));
}

}  // namespace
