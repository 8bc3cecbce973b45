#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

namespace {

using engine::render::DrawList;
using engine::render::DrawTriangle;

// The world's triangles are drawn farther first, ties in the order they were added, whatever
// the depths' signs and sizes (the ground sorts by negated heights).
TEST(DrawListTest, SortedLayersGoFartherFirstWithTiesInTheOrderAdded) {
    const float most = std::numeric_limits<float>::max();
    const float tiny = std::numeric_limits<float>::denorm_min();
    std::vector<float> depths = {3.0f,  -1.0f, 3.0f,  0.0f, -0.0f, 7.5f,  -2.0f,  most,
                                 -most, tiny,  -tiny, 0.0f, 3.0f,  -1.0f, 1e-20f, 2.5f};
    // A frame's worth more, with many ties, as a crowd's faces have.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> steps(-400, 4000);
    for (int i = 0; i < 5000; ++i) {
        depths.push_back(static_cast<float>(steps(random)) * 0.01f);
    }
    for (const DrawList::Layer layer :
         {DrawList::Layer::Ground, DrawList::Layer::World, DrawList::Layer::Panels}) {
        DrawList list;
        for (std::size_t i = 0; i < depths.size(); ++i) {
            DrawTriangle triangle;
            triangle.depth = depths[i];
            triangle.texture = static_cast<int>(i);  // marks the order added
            list.Add(layer, triangle);
        }
        list.SortWorld();
        std::vector<int> drawn;
        list.ForEach([&](const DrawTriangle& triangle) { drawn.push_back(triangle.texture); });

        std::vector<int> expected(depths.size());
        for (std::size_t i = 0; i < depths.size(); ++i) {
            expected[i] = static_cast<int>(i);
        }
        std::stable_sort(expected.begin(), expected.end(),
                         [&](int a, int b) { return depths[a] > depths[b]; });
        EXPECT_EQ(drawn, expected);
    }
}

}  // namespace
