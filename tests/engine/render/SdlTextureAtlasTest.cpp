#include "engine/render/SdlTextureAtlas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using engine::Vec2;
using engine::Vec2Int;
using engine::render::SdlTextureAtlas;

// Filtered sampling at an image's edge must see the image's own edge pixels, as it does in a
// texture of its own, not a neighbour's or the atlas's empty space.
TEST(SdlTextureAtlasTest, AnImagesEdgePixelsAreRepeatedAroundIt) {
    // A 3 x 2 image (1 2 3 / 4 5 6) inside a padded 5 x 4 block.
    std::vector<std::uint32_t> padded = {0, 0, 0, 0, 0,  //
                                         0, 1, 2, 3, 0,  //
                                         0, 4, 5, 6, 0,  //
                                         0, 0, 0, 0, 0};
    SdlTextureAtlas::RepeatEdges(padded, Vec2Int(3, 2));
    const std::vector<std::uint32_t> expected = {1, 1, 2, 3, 3,  //
                                                 1, 1, 2, 3, 3,  //
                                                 4, 4, 5, 6, 6,  //
                                                 4, 4, 5, 6, 6};
    EXPECT_EQ(padded, expected);

    std::vector<std::uint32_t> single = {0, 0, 0, 0, 7, 0, 0, 0, 0};
    SdlTextureAtlas::RepeatEdges(single, Vec2Int(1, 1));
    EXPECT_EQ(single, std::vector<std::uint32_t>(9, 7));
}

// The image's texture coordinates span its own pixels, inside the repeated edge.
TEST(SdlTextureAtlasTest, AnImagesRegionSpansItsPixelsInsideThePadding) {
    const auto region =
        SdlTextureAtlas::RegionOf(Vec2Int(10, 20), Vec2Int(30, 5), Vec2Int(100, 50));
    EXPECT_EQ(region.uvMin, Vec2(11.0f / 100.0f, 21.0f / 50.0f));
    EXPECT_EQ(region.uvMax, Vec2(41.0f / 100.0f, 26.0f / 50.0f));
}

}  // namespace
