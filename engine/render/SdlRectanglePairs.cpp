/*
 * Decides from their corners alone whether two triangles make one upright rectangle of a single
 * colour. The corners are first numbered so that shared ones show, then the ends of the diagonal
 * are picked among the second triangle's corners, and the two corners left over are tested against
 * them. Nothing is kept between calls, and the output rectangle is written only on success.
 */
#include "engine/render/SdlRectanglePairs.h"

#include <SDL.h>

namespace engine::render {
namespace {

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Positions are compared exactly, with no tolerance: a corner counts as shared only when both
// triangles give it equal floats.
bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b, bool textured) {
    return a.position.x == b.position.x && a.position.y == b.position.y &&
           (!textured || (a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y)) &&
           SameColor(a.color, b.color);
}

/// SDL numbers the six corners 0-2 (the first triangle) and 3-5 (the second); a corner of the
/// second equal to one of the first takes that one's number. Answers whether exactly two are
/// shared.
bool Renumber(const std::array<SDL_Vertex, 3>& first, const std::array<SDL_Vertex, 3>& second,
              bool textured, std::array<int, 3>& k) {
    k = {3, 4, 5};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (SameVertex(first[i], second[j], textured)) {
                k[j] = i;
                break;
            }
        }
    }
    // Counts distinct corners of the first triangle, so one matched twice by the second counts
    // once. With A, B, C followed by A, C, D, k becomes 0, 2, 5 and shared is 2.
    int shared = 0;
    for (int i = 0; i < 3; ++i) {
        shared += (k[0] == i || k[1] == i || k[2] == i) ? 1 : 0;
    }
    return shared == 2;
}

}  // namespace

bool SdlPairsAsRectangle(const std::array<SDL_Vertex, 3>& first,
                         const std::array<SDL_Vertex, 3>& second, bool textured,
                         SdlRectangle& rectangle) {
    std::array<int, 3> k;
    if (!Renumber(first, second, textured, k)) {
        return false;
    }
    auto corner = [&](int i) -> const SDL_Vertex& { return i < 3 ? first[i] : second[i - 3]; };
    auto x = [&](int i) { return corner(i).position.x; };
    auto y = [&](int i) { return corner(i).position.y; };
    // When no corner is both leftmost and topmost this still answers one of the three; the right
    // angle tests below then decide.
    auto topLeftOf = [&](int a, int b, int c) {
        if (x(a) <= x(b) && y(a) <= y(b)) {
            return x(a) <= x(c) && y(a) <= y(c) ? a : c;
        }
        return x(b) <= x(c) && y(b) <= y(c) ? b : c;
    };
    auto bottomRightOf = [&](int a, int b, int c) {
        if (x(a) >= x(b) && y(a) >= y(b)) {
            return x(a) >= x(c) && y(a) >= y(c) ? a : c;
        }
        return x(b) >= x(c) && y(b) >= y(c) ? b : c;
    };
    const int topLeft = topLeftOf(k[0], k[1], k[2]);
    const int bottomRight = bottomRightOf(k[0], k[1], k[2]);
    auto other = [&](int a, int b, int c) {
        return (a != topLeft && a != bottomRight) ? a : (b != topLeft && b != bottomRight) ? b : c;
    };
    auto rightAngled = [&](int c) {
        return (x(topLeft) == x(c) && y(bottomRight) == y(c)) ||
               (y(topLeft) == y(c) && x(bottomRight) == x(c));
    };
    // The corners off the diagonal, of the second triangle and of the first. For (0,0), (10,0),
    // (10,5) followed by (0,0), (10,5), (0,5) the diagonal runs from 0 to 2, third is 5 and last
    // is 1.
    const int third = other(k[0], k[1], k[2]);
    const int last = other(0, 1, 2);
    const SDL_Color& color = corner(topLeft).color;
    if (!rightAngled(third) || !rightAngled(last) || !SameColor(corner(bottomRight).color, color) ||
        !SameColor(corner(third).color, color) || !SameColor(corner(last).color, color)) {
        return false;
    }
    rectangle = SdlRectangle{topLeft, bottomRight};
    return true;
}

}  // namespace engine::render
