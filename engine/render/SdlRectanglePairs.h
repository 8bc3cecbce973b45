#pragma once

#include <array>

struct SDL_Vertex;

namespace engine::render {

/// The corners of a rectangle SDL draws for a pair of triangles, numbered 0-2 in the first
/// triangle and 3-5 in the second.
struct SdlRectangle {
    int topLeft = 0;
    int bottomRight = 0;
};

/// Whether SDL's software renderer draws two triangles that follow each other in one call as
/// one rectangle (a fill, or a copy of the texture) rather than as two triangles. It is the
/// same test as SDL's own (SDL_SW_RenderGeometryRaw in SDL 2.26): the triangles share exactly
/// two corners (same position, colour and, when textured, texture coordinate), make an upright
/// rectangle, and have one colour. On success the rectangle's corners are given.
bool SdlPairsAsRectangle(const std::array<SDL_Vertex, 3>& first,
                         const std::array<SDL_Vertex, 3>& second, bool textured,
                         SdlRectangle& rectangle);

/// Moves the corners of two triangles that make an upright rectangle but for a few hundredths
/// of a pixel (a quad's corners worked out one by one, each rounded its own way), or but for
/// sides slanted by up to a quarter pixel between a level top and bottom (a panel in the world
/// under the perspective), onto the exact rectangle, and answers whether SDL then draws them as
/// one, as SdlPairsAsRectangle does. SDL draws such a pair as two textured triangles, sampled
/// without filtering and at many times the cost of a copy; nothing is moved when they would not
/// pair.
bool SnapToRectangle(std::array<SDL_Vertex, 3>& first, std::array<SDL_Vertex, 3>& second,
                     bool textured, SdlRectangle& rectangle);

}  // namespace engine::render
