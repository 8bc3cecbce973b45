#include "engine/render/SdlRectanglePairs.h"

#include <SDL.h>

#include <cmath>

namespace engine::render {
namespace {

/// Corners' coordinates at most this far apart are taken as one by SnapToRectangle.
constexpr float kSnapTolerance = 1.0f / 32.0f;
/// How far a corner on the row of the rectangle's top or bottom may lie beside its side: the
/// panels floating in the world keep their top and bottom level, but the perspective slants
/// their sides by up to a fifth of a pixel near the middle of the screen. A quarter pixel moves
/// no letter visibly; SDL drew those as turned triangles, its slowest path.
constexpr float kSlantTolerance = 0.25f;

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

bool SnapToRectangle(std::array<SDL_Vertex, 3>& first, std::array<SDL_Vertex, 3>& second,
                     bool textured, SdlRectangle& rectangle) {
    std::array<int, 3> k;
    if (!Renumber(first, second, textured, k)) {
        return false;  // the diagonal's corners are not shared exactly
    }
    // The corner of each triangle off the shared diagonal takes the diagonal's coordinates
    // near its own: the rectangle is the one the diagonal spans.
    std::array<SDL_Vertex, 3> snappedFirst = first;
    std::array<SDL_Vertex, 3> snappedSecond = second;
    const auto snap = [](SDL_FPoint& point, const SDL_FPoint& a, const SDL_FPoint& b) {
        const bool level = point.y == a.y || point.y == b.y;
        const float across = level ? kSlantTolerance : kSnapTolerance;
        for (const SDL_FPoint* end : {&a, &b}) {
            if (std::abs(point.x - end->x) <= across) {
                point.x = end->x;
            }
            if (std::abs(point.y - end->y) <= kSnapTolerance) {
                point.y = end->y;
            }
        }
    };
    std::array<int, 2> diagonal{};
    int shared = 0;
    int apart = 0;
    for (int i = 0; i < 3; ++i) {
        if (k[0] == i || k[1] == i || k[2] == i) {
            diagonal[static_cast<std::size_t>(shared++)] = i;
        } else {
            apart = i;
        }
    }
    const SDL_FPoint& a = first[diagonal[0]].position;
    const SDL_FPoint& b = first[diagonal[1]].position;
    snap(snappedFirst[apart].position, a, b);
    for (int j = 0; j < 3; ++j) {
        if (k[j] >= 3) {
            snap(snappedSecond[j].position, a, b);
        }
    }
    if (!SdlPairsAsRectangle(snappedFirst, snappedSecond, textured, rectangle)) {
        return false;
    }
    first = snappedFirst;
    second = snappedSecond;
    return true;
}

}  // namespace engine::render
