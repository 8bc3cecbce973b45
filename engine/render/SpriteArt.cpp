#include "engine/render/SpriteArt.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>

#include "engine/ui/Sprites.h"

namespace engine::render {
namespace {

namespace names = ui::sprites;

/// Signed distance from a point to a shape, in sprite units (the sprite is 1 x 1, origin at the
/// bottom left, y up): negative inside.
using Distance = std::function<float(Vec2)>;

Distance Circle(Vec2 center, float radius) {
    return [=](Vec2 p) { return glm::length(p - center) - radius; };
}

Distance RoundedBox(Vec2 center, Vec2 half, float radius) {
    return [=](Vec2 p) {
        const Vec2 q = glm::abs(p - center) - half + Vec2(radius);
        return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

// A line with round ends: h is how far along a to b the nearest point lies, held to 0..1 so that
// the ends are half circles. The two points must differ, as their squared distance is the divisor.
Distance Segment(Vec2 a, Vec2 b, float radius) {
    return [=](Vec2 p) {
        const Vec2 pa = p - a;
        const Vec2 ba = b - a;
        const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
        return glm::length(pa - ba * h) - radius;
    };
}

/// Any simple polygon, by its corners in order.
Distance Polygon(std::vector<Vec2> corners) {
    // The corners move into the function, which outlives this call. There must be at least one, as
    // corners[0] starts the search; squared distances are compared and the root is taken once at
    // the end.
    return [corners = std::move(corners)](Vec2 p) {
        float distance = glm::dot(p - corners[0], p - corners[0]);
        float sign = 1.0f;
        // j trails i by one and starts at the last corner, so the closing edge is measured too.
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i, ++i) {
            const Vec2 e = corners[j] - corners[i];
            const Vec2 w = p - corners[i];
            const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            distance = std::min(distance, glm::dot(b, b));
            // Counts the edges that a ray from p to the right crosses; each crossing flips the
            // sign, so an odd count means inside. Taking >= at one end and < at the other makes a
            // corner shared by two edges count once. The corners may run either way round.
            const bool c1 = p.y >= corners[i].y;
            const bool c2 = p.y < corners[j].y;
            const bool c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
                sign = -sign;
            }
        }
        return sign * std::sqrt(distance);
    };
}

/// A heart with its point at (center.x, bottom), size units tall.
Distance Heart(Vec2 center, float bottom, float size) {
    // Works on a heart of unit size with its point at the origin, folded onto its right half by
    // the absolute x. The result is multiplied by size again, because Painter needs distances in
    // sprite units to soften the edge evenly.
    return [=](Vec2 point) {
        Vec2 p = (point - Vec2(center.x, bottom)) / size;
        p.x = std::abs(p.x);
        auto dot2 = [](Vec2 v) { return glm::dot(v, v); };
        float d = 0.0f;
        // Above the diagonal the edge is the lobe, a circle round (0.25, 0.75). Below it the
        // nearest edge point is either the notch at (0, 1) or a point on the straight side x = y,
        // and the side p lies on gives the sign.
        if (p.y + p.x > 1.0f) {
            d = std::sqrt(dot2(p - Vec2(0.25f, 0.75f))) - std::sqrt(2.0f) / 4.0f;
        } else {
            d = std::sqrt(std::min(dot2(p - Vec2(0.0f, 1.0f)),
                                   dot2(p - 0.5f * std::max(p.x + p.y, 0.0f)))) *
                (p.x - p.y < 0.0f ? -1.0f : 1.0f);
        }
        return d * size;
    };
}

// A point is inside when either distance is negative. The result holds copies of both functions,
// so temporaries can be passed and nested.
Distance Union(Distance a, Distance b) {
    return [=](Vec2 p) { return std::min(a(p), b(p)); };
}

// The maximum is negative only where both distances are, so a point must be inside both shapes.
Distance Intersect(Distance a, Distance b) {
    return [=](Vec2 p) { return std::max(a(p), b(p)); };
}

/// The same shape grown by a margin (negative shrinks it).
Distance Grow(Distance shape, float margin) {
    return [=](Vec2 p) { return shape(p) - margin; };
}

// The absolute value folds the circle's inside out, leaving a band of halfWidth on either side of
// the radius: 0.46 and 0.02 give a ring from 0.44 to 0.48.
Distance Ring(Vec2 center, float radius, float halfWidth) {
    return [=](Vec2 p) { return std::abs(glm::length(p - center) - radius) - halfWidth; };
}

/// Paints shapes over each other with edges softened over about one pixel.
class Painter {
  public:
    Painter(int width, int height) : image_{width, height, {}}, endRow_(height) {
        image_.rgba.assign(static_cast<std::size_t>(width * height * 4), 0);
    }
    /// Goes on painting an image, only rows [firstRow, endRow): firstRow a multiple of kTile.
    Painter(PixelImage image, int firstRow, int endRow)
        : image_(std::move(image)), firstRow_(firstRow), endRow_(endRow) {}

    /// Pixels a side of the squares looked at whole before pixel by pixel.
    static constexpr int kTile = 8;

    /// Paints a shape in a colour; shade, when given, varies the colour over the sprite.
    void Fill(const Distance& shape, const Vec4& color,
              const std::function<Vec4(Vec2)>& shade = nullptr) {
        for (int top = firstRow_; top < endRow_; top += kTile) {
            for (int left = 0; left < image_.width; left += kTile) {
                FillTile(shape, color, shade, left, top);
            }
        }
    }
    /// Paints a shape with a dark outline around it.
    void Outlined(const Distance& shape, const Vec4& color, const Vec4& outline, float width) {
        Fill(Grow(shape, width), outline);
        Fill(shape, color);
    }
    PixelImage Take() { return std::move(image_); }

  private:
    Vec2 PointOf(float x, float y) const {
        return Vec2(x / static_cast<float>(image_.width),
                    1.0f - y / static_cast<float>(image_.height));
    }

    /// One square of the image. Every shape's distance changes no faster than the point moves
    /// (shapes are true distances, and unions, intersections and margins keep that), so one
    /// look at the square's centre tells when the whole square lies outside the shape or
    /// inside it: outside it is left alone, inside it is painted without a look per pixel.
    /// Either way every pixel gets what a look of its own would give.
    void FillTile(const Distance& shape, const Vec4& color, const std::function<Vec4(Vec2)>& shade,
                  int left, int top) {
        const float pixel = 1.0f / static_cast<float>(std::max(image_.width, image_.height));
        const int right = std::min(left + kTile, image_.width);
        const int bottom = std::min(top + kTile, endRow_);
        const Vec2 corner = PointOf(static_cast<float>(left), static_cast<float>(top));
        const Vec2 opposite = PointOf(static_cast<float>(right), static_cast<float>(bottom));
        // Half the square's diagonal, and a pixel of slack for rounding.
        const float reach = 0.5f * glm::length(opposite - corner) + pixel;
        const float atCentre = shape(0.5f * (corner + opposite));
        if (atCentre - reach >= 0.5f * pixel) {
            return;  // no pixel of the square is covered at all
        }
        const bool inside = atCentre + reach <= -0.5f * pixel;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                if (inside && !shade) {
                    Cover(x, y, color);
                    continue;
                }
                const Vec2 p = PointOf(x + 0.5f, y + 0.5f);
                const float coverage =
                    inside ? 1.0f : std::clamp(0.5f - shape(p) / pixel, 0.0f, 1.0f);
                if (coverage >= 1.0f && !shade) {
                    Cover(x, y, color);
                } else if (coverage > 0.0f) {
                    Over(x, y, shade ? shade(p) : color, coverage);
                }
            }
        }
    }

    /// A pixel wholly inside a shape of one colour. Its result depends only on the colour and
    /// the pixel below, and neighbours mostly share both: the last result is copied while they
    /// repeat, the same bytes Over gives.
    void Cover(int x, int y, const Vec4& color) {
        std::uint8_t* pixel = PixelAt(x, y);
        if (lastCover_.known && lastCover_.color == color &&
            std::memcmp(pixel, lastCover_.below, 4) == 0) {
            std::memcpy(pixel, lastCover_.result, 4);
            return;
        }
        std::memcpy(lastCover_.below, pixel, 4);
        Over(x, y, color, 1.0f);
        std::memcpy(lastCover_.result, pixel, 4);
        lastCover_.color = color;
        lastCover_.known = true;
    }

    std::uint8_t* PixelAt(int x, int y) {
        return &image_.rgba[static_cast<std::size_t>((y * image_.width + x) * 4)];
    }

    /// A channel in 0..255 rounded to the nearest byte, halves up as std::lround rounds them
    /// (exact in double for every float of that range), without the library call.
    static std::uint8_t Rounded(float channel) {
        return static_cast<std::uint8_t>(static_cast<double>(channel) + 0.5);
    }

    void Over(int x, int y, const Vec4& color, float coverage) {
        std::uint8_t* pixel = PixelAt(x, y);
        const Vec4 below(pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f,
                         pixel[3] / 255.0f);
        const float alpha = math::Clamp01(color.w * coverage);
        const float outAlpha = alpha + below.w * (1.0f - alpha);
        Vec3 rgb(0.0f);
        if (outAlpha > 0.0f) {
            rgb = (Vec3(color) * alpha + Vec3(below) * below.w * (1.0f - alpha)) / outAlpha;
        }
        for (int i = 0; i < 3; ++i) {
            pixel[i] = Rounded(math::Clamp01(rgb[i]) * 255.0f);
        }
        pixel[3] = Rounded(outAlpha * 255.0f);
    }

    /// The last pixel Cover blended: its colour, the pixel below and the result.
    struct LastCover {
        bool known = false;
        Vec4 color{0.0f};
        std::uint8_t below[4] = {};
        std::uint8_t result[4] = {};
    };

    PixelImage image_;
    int firstRow_ = 0;
    int endRow_;
    LastCover lastCover_;
};

const Vec4 kInk{0.16f, 0.11f, 0.10f, 1.0f};
const Vec4 kWhite{1, 1, 1, 1};

void PaintCoin(Painter& painter) {
    painter.Fill(Circle({0.5f, 0.5f}, 0.47f), {0.78f, 0.52f, 0.08f, 1});
    painter.Fill(Circle({0.5f, 0.5f}, 0.40f), {1.0f, 0.80f, 0.22f, 1});
    painter.Fill(Ring({0.5f, 0.5f}, 0.29f, 0.025f), {0.86f, 0.60f, 0.12f, 1});
    // The bar's round ends reach 0.19 from the centre, clear of the ring's inner edge at 0.265.
    painter.Fill(Segment({0.5f, 0.36f}, {0.5f, 0.64f}, 0.05f), {0.86f, 0.60f, 0.12f, 1});
    painter.Fill(Circle({0.37f, 0.64f}, 0.06f), {1.0f, 0.96f, 0.75f, 0.85f});
}

void PaintHeart(Painter& painter) {
    // The notch lies at 0.1 + 0.72 = 0.82 and the lobes rise to about 0.89, which leaves room for
    // the outline below the sprite's top.
    const Distance heart = Heart({0.5f, 0.5f}, 0.1f, 0.72f);
    painter.Outlined(heart, {0.92f, 0.16f, 0.24f, 1}, {0.45f, 0.05f, 0.10f, 1}, 0.035f);
    painter.Fill(Circle({0.33f, 0.68f}, 0.07f), {1, 1, 1, 0.6f});
}

void PaintFinger(Painter& painter) {
    // The parts are joined before outlining, so the ink runs round the whole hand; outlined one by
    // one, they would show lines where they meet.
    const Distance hand =
        Union(Union(Segment({0.50f, 0.45f}, {0.50f, 0.86f}, 0.085f),
                    RoundedBox({0.56f, 0.30f}, {0.20f, 0.17f}, 0.09f)),
              Union(Segment({0.38f, 0.33f}, {0.25f, 0.50f}, 0.07f),
                    Union(Circle({0.65f, 0.47f}, 0.085f), Circle({0.77f, 0.42f}, 0.08f))));
    painter.Outlined(hand, {1.0f, 0.86f, 0.72f, 1}, kInk, 0.03f);
    painter.Fill(RoundedBox({0.50f, 0.80f}, {0.045f, 0.04f}, 0.03f), {1.0f, 0.95f, 0.92f, 1});
}

void PaintPortrait(Painter& painter, const Vec4& background) {
    const Distance frame = Circle({0.5f, 0.5f}, 0.47f);
    // The white disc is covered again up to radius 0.43, which leaves a rim 0.04 wide.
    painter.Fill(frame, kWhite);
    const Distance inside = Circle({0.5f, 0.5f}, 0.43f);
    painter.Fill(inside, background);
    // A pale tint of the background: each channel is moved into 0.55..1, so 0.25 becomes about
    // 0.66.
    const Vec4 figure(Vec3(background) * 0.45f + Vec3(0.55f), 1.0f);
    // The shoulders are the top of a circle centred near the sprite's bottom; cutting it with the
    // inner disc keeps it off the white rim.
    painter.Fill(Intersect(Circle({0.5f, 0.08f}, 0.33f), inside), figure);
    painter.Fill(Circle({0.5f, 0.58f}, 0.18f), figure);
    painter.Fill(Circle({0.44f, 0.60f}, 0.025f), kInk);
    painter.Fill(Circle({0.56f, 0.60f}, 0.025f), kInk);
}

void PaintVersus(Painter& painter) {
    std::vector<Vec2> star;
    // Corners every 15 degrees, in turn far out and near, make a star of twelve points. The far
    // ones at 0.48 plus the outline of 0.02 just reach the sprite's edge.
    for (int i = 0; i < 24; ++i) {
        const float angle = math::kPi * 2.0f * i / 24.0f;
        const float radius = i % 2 ? 0.34f : 0.48f;
        star.emplace_back(0.5f + radius * std::cos(angle), 0.5f + radius * std::sin(angle));
    }
    painter.Outlined(Polygon(star), {1.0f, 0.78f, 0.15f, 1}, {0.75f, 0.22f, 0.05f, 1}, 0.02f);
    const Vec4 letters{0.70f, 0.08f, 0.06f, 1};
    painter.Fill(Union(Segment({0.24f, 0.64f}, {0.34f, 0.36f}, 0.035f),
                       Segment({0.34f, 0.36f}, {0.44f, 0.64f}, 0.035f)),
                 letters);
    const std::vector<Vec2> s = {{0.76f, 0.60f}, {0.70f, 0.64f}, {0.60f, 0.63f}, {0.56f, 0.56f},
                                 {0.62f, 0.51f}, {0.72f, 0.48f}, {0.76f, 0.41f}, {0.71f, 0.36f},
                                 {0.60f, 0.36f}, {0.55f, 0.40f}};
    // Strokes between neighbouring points overlap at their round ends. The letter colour is
    // opaque, so the joints do not show; a translucent one would be laid on twice there.
    for (std::size_t i = 1; i < s.size(); ++i) {
        painter.Fill(Segment(s[i - 1], s[i], 0.035f), letters);
    }
}

void PaintArrowDown(Painter& painter) {
    // The shaft ends at 0.42, a little below the head's top at 0.44, so the two join without a
    // gap.
    const Distance arrow = Union(RoundedBox({0.5f, 0.66f}, {0.12f, 0.24f}, 0.04f),
                                 Polygon({{0.16f, 0.44f}, {0.84f, 0.44f}, {0.5f, 0.08f}}));
    painter.Outlined(arrow, kWhite, kInk, 0.035f);
}

/// A sword pointing up and to the right: an army's strength.
void PaintSword(Painter& painter) {
    const Vec4 steel{0.86f, 0.9f, 0.96f, 1};
    const Vec4 gold{0.95f, 0.72f, 0.2f, 1};
    // Painted from blade to grip: the guard hides the blade's flat base, and the grip's end lies
    // over the guard.
    painter.Outlined(Polygon({{0.33f, 0.45f}, {0.45f, 0.33f}, {0.86f, 0.86f}}), steel, kInk, 0.03f);
    painter.Outlined(Segment({0.24f, 0.5f}, {0.5f, 0.24f}, 0.05f), gold, kInk, 0.025f);
    painter.Outlined(Segment({0.16f, 0.16f}, {0.36f, 0.36f}, 0.045f), gold, kInk, 0.025f);
}

// The fourth corner cuts a notch into the back, which Polygon's crossing count handles like any
// other outline.
void PaintArrowIndicator(Painter& painter) {
    // Points to the right: the indicator turns it toward its target.
    painter.Fill(Polygon({{0.12f, 0.14f}, {0.92f, 0.5f}, {0.12f, 0.86f}, {0.32f, 0.5f}}), kWhite);
}

void PaintJoystickBase(Painter& painter) {
    painter.Fill(Circle({0.5f, 0.5f}, 0.48f), {0, 0, 0, 0.28f});
    // The ring's outer edge, 0.46 + 0.02, falls on the disc's own edge at 0.48.
    painter.Fill(Ring({0.5f, 0.5f}, 0.46f, 0.02f), {1, 1, 1, 0.7f});
}

void PaintJoystickHandle(Painter& painter) {
    painter.Fill(Circle({0.5f, 0.5f}, 0.46f), kWhite, [](Vec2 p) {
        // Brightest at a point up and to the left, falling to about 0.81 at the far rim, which
        // makes the disc look round.
        const float light = 1.0f - 0.3f * glm::length(p - Vec2(0.38f, 0.62f));
        return Vec4(Vec3(light), 1.0f);
    });
}

void PaintParticleDot(Painter& painter) {
    painter.Fill(Circle({0.5f, 0.5f}, 0.48f), kWhite, [](Vec2 p) {
        // Fades from 1 in the middle to 0 at the rim. The factor 1.6 with the clamp keeps the dot
        // opaque out to a radius of 0.18.
        const float fade = 1.0f - glm::length(p - Vec2(0.5f)) / 0.48f;
        return Vec4(1.0f, 1.0f, 1.0f, std::clamp(fade * 1.6f, 0.0f, 1.0f));
    });
}

/// A round plate for a number (a level badge): white, to be tinted, with a light rim.
void PaintBadge(Painter& painter) {
    painter.Outlined(Circle({0.5f, 0.5f}, 0.45f), kWhite, {0.92f, 0.92f, 0.92f, 1}, 0.06f);
}

const std::map<std::string, std::function<void(Painter&)>>& Painters() {
    // Built on the first call and kept. Knows and Paint both read it, so a new sprite needs one
    // entry here. Paint handles the white square before calling any entry; its entry makes Knows
    // accept the name.
    static const std::map<std::string, std::function<void(Painter&)>> painters = {
        {names::kWhiteSquare, [](Painter& p) { p.Fill([](Vec2) { return -1.0f; }, kWhite); }},
        {names::kCoin, PaintCoin},
        {names::kHeart, PaintHeart},
        {names::kFinger, PaintFinger},
        {names::kBadge, PaintBadge},
        {names::kPortraitPlayer,
         [](Painter& p) {
             PaintPortrait(p, {0.25f, 0.55f, 0.95f, 1});
         }},
        {names::kPortraitEnemyA,
         [](Painter& p) {
             PaintPortrait(p, {0.90f, 0.30f, 0.25f, 1});
         }},
        {names::kPortraitEnemyB,
         [](Painter& p) {
             PaintPortrait(p, {0.62f, 0.35f, 0.85f, 1});
         }},
        {names::kPortraitEnemyC,
         [](Painter& p) {
             PaintPortrait(p, {0.22f, 0.22f, 0.26f, 1});
         }},
        {names::kVersus, PaintVersus},
        {names::kArrowDown, PaintArrowDown},
        {names::kArrowIndicator, PaintArrowIndicator},
        {names::kJoystickBase, PaintJoystickBase},
        {names::kJoystickHandle, PaintJoystickHandle},
        {names::kSword, PaintSword},
        {SpriteArt::kParticleDot, PaintParticleDot},
    };
    return painters;
}

}  // namespace

bool SpriteArt::Knows(const std::string& name) {
    return Painters().contains(name);
}

std::vector<std::string> SpriteArt::KnownNames() {
    std::vector<std::string> names;
    for (const auto& [name, painter] : Painters()) {
        names.push_back(name);
    }
    return names;
}

// Doubles from the smallest size: 100 gives 128, 16 stays 16, zero or less gives 16, and 600 stops
// at 512.
int SpriteArt::SizeFor(float drawnPixels) {
    int size = kMinSize;
    while (size < kMaxSize && static_cast<float>(size) < drawnPixels) {
        size *= 2;
    }
    return size;
}

int SpriteArt::PaintedSide(const std::string& name, int size) {
    // A plain square needs no detail: a few pixels stretch without blur.
    constexpr int kPlainSide = 4;
    const bool plain = !Painters().contains(name) || name == names::kWhiteSquare;
    return plain ? kPlainSide : std::clamp(size, kMinSize, kMaxSize);
}

PixelImage SpriteArt::Paint(const std::string& name, int size) {
    PixelImage image;
    PaintRows(name, size, 0, PaintedSide(name, size), image);
    return image;
}

void SpriteArt::PaintRows(const std::string& name, int size, int top, int bottom,
                          PixelImage& image) {
    static_assert(kRowBand == Painter::kTile, "bands of rows are whole rows of tiles");
    const int side = PaintedSide(name, size);
    if (image.width != side || image.height != side) {
        image = PixelImage{side, side, std::vector<std::uint8_t>(std::size_t(side) * side * 4, 0)};
    }
    top = std::clamp(top, 0, side);
    bottom = std::clamp(bottom, top, side);
    if (top == bottom) {
        return;
    }
    Painter painter(std::move(image), top, bottom);
    const auto found = Painters().find(name);
    if (found == Painters().end() || name == names::kWhiteSquare) {
        painter.Fill([](Vec2) { return -1.0f; }, kWhite);
    } else {
        found->second(painter);
    }
    image = painter.Take();
}

}  // namespace engine::render
