#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine::render {

/// A sprite's pixels as 32-bit words (alpha, red, green and blue from the top byte down), with
/// the columns each row covers: outside them the row is fully transparent.
struct SpritePixels {
    Vec2Int size{0, 0};
    std::vector<std::uint32_t> pixels;
    std::vector<std::array<int, 2>> covered;  ///< Per row: first column and one past the last.

    /// Finds the rows' covered columns once the pixels are in.
    void FindCovered();
};

/// Draws a part of a sprite tinted over an image of the same layout, pixel for pixel as SDL's
/// software renderer draws a tinted copy of such a texture (its blitter for tinted, blended
/// copies between images of this layout): colour and alpha scaled by the tint, colour by alpha,
/// then blended over, each step rounded down as SDL rounds it. Where the sprite is fully
/// transparent that arithmetic leaves the image as it is, so those pixels are skipped.
/// tint is red, green, blue and alpha; from is the part's top left corner in the sprite, at the
/// image's pixel where it goes (both inside their images with the size given).
void BlendTinted(const SpritePixels& sprite, Vec2Int from, std::uint32_t* image, int imageStride,
                 Vec2Int at, Vec2Int size, const std::array<std::uint32_t, 4>& tint);

/// Draws a part of a sprite untinted over an image, pixel for pixel as SDL's software renderer
/// draws an untinted copy of a texture whose red and blue are swapped from the image's (its
/// blitter for blended copies between such layouts; a text's image is one): a pixel of alpha 0
/// leaves the image as it is and one of 255 is copied; otherwise each colour channel becomes
/// below + ((colour - below) * alpha >> 8), rounded toward minus infinity, and alpha becomes
/// alpha + (below's alpha * (255 - alpha) >> 8). The sprite's pixels are given in the image's
/// layout; the arguments are as for BlendTinted.
void BlendUntinted(const SpritePixels& sprite, Vec2Int from, std::uint32_t* image, int imageStride,
                   Vec2Int at, Vec2Int size);

}  // namespace engine::render
