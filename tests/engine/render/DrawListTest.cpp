#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

namespace {

using engine::render::DrawList;
using engine::render::DrawTexture;
using engine::render::DrawTriangle;

/// Sorts triangles of these depths in each sorted layer and expects them farther first, ties
/// in the order added.
void ExpectSortedFartherFirst(const std::vector<float>& depths) {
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
    // And a frame whose depths lie close together, sharing their high bytes.
    std::vector<float> close;
    std::uniform_int_distribution<int> near(0, 300);
    for (int i = 0; i < 3000; ++i) {
        close.push_back(12.0f + static_cast<float>(near(random)) * 0.001f);
    }
    for (const auto& frame : {depths, close}) {
        ExpectSortedFartherFirst(frame);
    }
}

// A frame names each texture once: the same sprite or text at the same size finds its first
// index, and one differing only in kind, size or characters is a texture of its own.
TEST(DrawListTest, TexturesAreOneIndexPerKindSizeAndName) {
    constexpr auto kSprite = DrawTexture::Kind::Sprite;
    constexpr auto kText = DrawTexture::Kind::Text;
    const std::vector<DrawTexture> distinct = {
        {kSprite, "coin", 32},
        {kText, "coin", 32},
        {kSprite, "coin", 33},
        {kSprite, "Coin", 32},
        {kSprite, "", 32},
        {kText, "", 32},
        {kText, "12", 1},
        {kText, "1", 21},
        {kText, "a longer text past the short size", 40},
    };
    DrawList list;
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < distinct.size(); ++i) {
            EXPECT_EQ(list.Texture(distinct[i]), static_cast<int>(i)) << distinct[i].name;
        }
        EXPECT_EQ(list.Textures(), distinct);
    }
    // A new frame numbers its textures afresh.
    list.Clear();
    EXPECT_EQ(list.Texture(distinct.back()), 0);
    EXPECT_EQ(list.Textures().size(), 1u);
}

}  // namespace
