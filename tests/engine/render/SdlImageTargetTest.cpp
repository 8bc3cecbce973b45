#include "engine/render/SdlImageTarget.h"

#include <array>
#include <cmath>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/SdlCanvas.h"
#include "engine/render/SpriteArt.h"
#include "engine/ui/Sprites.h"

namespace {

using engine::Vec2;
using engine::Vec2Int;
using engine::Vec4;
using engine::render::DrawList;
using engine::render::DrawTexture;
using engine::render::DrawTriangle;
using engine::render::DrawVertex;
using engine::render::PixelImage;
using engine::render::SdlCanvas;
using engine::render::SdlImageTarget;

constexpr Vec2Int kSize(160, 120);

/// A frame of every kind of thing the canvas draws, placed at random: large and small opaque
/// triangles (some with edges along the rows and columns, some pairs making upright
/// rectangles), translucent ones (triangles and upright rectangles) and shaded ones, and
/// sprites and texts upright, scaled, turned and tinted, reaching past the image's edges.
class RandomFrame {
  public:
    RandomFrame(unsigned seed, SdlCanvas& metrics) : random_(seed) {
        const int dot = list_.Texture(
            DrawTexture{DrawTexture::Kind::Sprite, engine::render::SpriteArt::kParticleDot, 32});
        const int coin =
            list_.Texture(DrawTexture{DrawTexture::Kind::Sprite, engine::ui::sprites::kCoin, 64});
        const std::string words = "Level 10";
        const int text = list_.Texture(DrawTexture{DrawTexture::Kind::Text, words, 24});
        // Measured at the font size the text is drawn with, so the first text quad below is
        // unstretched and the second, at 1.5 times the size, is scaled.
        const Vec2 textSize(metrics.Width(words, 24), metrics.Height(24));
        for (int i = 0; i < 12; ++i) {
            Triangle(DrawList::Layer::Ground, 400.0f, Opaque());
        }
        for (int i = 0; i < 150; ++i) {
            // Cases 0 and 3 fall on multiples of three and get the wide reach, case 1 the narrow
            // one, so opaque triangles come both large and small.
            const float reach = i % 3 == 0 ? 120.0f : 25.0f;
            switch (i % 6) {
                case 0:
                case 1:
                    Triangle(DrawList::Layer::World, reach, Opaque());
                    break;
                case 2:
                    Upright(Opaque(), -1, Vec2(Unit() * 40.0f + 1.0f));
                    break;
                case 3:
                    // Here i is 3, 9, 15, 21 and so on, and i % 4 alternates between 3 and 1, so
                    // every other one is a rectangle.
                    if (i % 4 == 1) {
                        Upright(Translucent(), -1, Vec2(Unit() * 40.0f + 1.0f));
                    } else {
                        Triangle(DrawList::Layer::World, reach, Translucent());
                    }
                    break;
                case 4:
                    // Some at the sprite's own size, the rest stretched.
                    Upright(Translucent(), i % 4 == 0 ? dot : coin,
                            i % 5 == 0 ? Vec2(32.0f) : Vec2(Unit() * 40.0f + 4.0f));
                    break;
                default:
                    Turned(Translucent(), dot);
                    break;
            }
        }
        Upright(Vec4(1), text, textSize);
        Upright(Vec4(0.9f, 0.8f, 0.2f, 0.7f), text, textSize * 1.5f);
        Upright(Vec4(1), coin, Vec2(64));
        // Has to follow the last quad added to the World layer. The texts and the coin above also
        // get random depths, so they can land anywhere among the other shapes.
        list_.SortWorld();
    }

    const DrawList& List() const { return list_; }

  private:
    // The standard leaves the distribution's algorithm to the library, so a seed may give another
    // frame on another platform; within one run both modes still get the same one.
    float Unit() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_); }
    Vec2 Point(float reach) {
        return Vec2(Unit() * (kSize.x + 2 * reach) - reach, Unit() * (kSize.y + 2 * reach) - reach);
    }
    Vec4 Opaque() { return Vec4(Unit(), Unit(), Unit(), 1.0f); }
    // Alpha runs from 0.1 to 0.95, so these colours are blended and never fully opaque.
    Vec4 Translucent() { return Vec4(Unit(), Unit(), Unit(), 0.1f + 0.85f * Unit()); }

    void Triangle(DrawList::Layer layer, float reach, const Vec4& color) {
        const Vec2 first = Point(reach);
        // A third of the triangles get an edge along a row or a column.
        Vec2 second = Point(reach);
        if (Unit() < 0.33f) {
            second.y = first.y;
        }
        DrawTriangle triangle{
            {DrawVertex{first, color}, DrawVertex{second, color}, DrawVertex{Point(reach), color}},
            -1,
            Unit() * 10.0f};
        if (Unit() < 0.1f) {
            // The corner keeps the triangle's alpha, so an opaque triangle stays opaque while its
            // colour varies.
            triangle.corners[1].color = Vec4(Vec3Of(Opaque()), color.w);  // shaded corner to corner
        }
        list_.Add(layer, triangle);
    }
    static engine::Vec3 Vec3Of(const Vec4& color) { return engine::Vec3(color); }

    void Upright(const Vec4& color, int texture, const Vec2& size) {
        const Vec2 at = Point(20.0f);
        list_.AddQuad(DrawList::Layer::World,
                      {at, at + Vec2(size.x, 0), at + size, at + Vec2(0, size.y)}, color, texture,
                      Unit() * 10.0f);
    }

    void Turned(const Vec4& color, int texture) {
        const Vec2 centre = Point(10.0f);
        const float angle = Unit() * 6.28f;
        const Vec2 along = Vec2(std::cos(angle), std::sin(angle)) * (4.0f + Unit() * 20.0f);
        // The same length as the other half-axis, turned by 90 degrees, so the quad is a square
        // with sides of 8 to 48 pixels.
        const Vec2 across(-along.y, along.x);
        list_.AddQuad(DrawList::Layer::World,
                      {centre - along - across, centre + along - across, centre + along + across,
                       centre - along + across},
                      color, texture, Unit() * 10.0f);
    }

    std::mt19937 random_;
    DrawList list_;
};

PixelImage Drawn(SdlImageTarget::Drawing drawing, unsigned seed) {
    SdlImageTarget target(drawing);
    std::string error;
    SdlCanvas* canvas = target.CanvasOfSize(kSize, error);
    EXPECT_NE(canvas, nullptr) << error;
    const RandomFrame frame(seed, *canvas);
    canvas->Draw(frame.List(), Vec4(0.45f, 0.66f, 0.86f, 1.0f));
    return target.Read();
}

// The fast drawing blends with the arithmetic SDL uses on x86-64, so a capture has the same
// pixels wherever it is made. Elsewhere (the page's WebAssembly) SDL's portable blending rounds
// each translucent layer up to a step apart, and stacked layers add their steps up.
#if defined(__x86_64__)
constexpr int kLargestChannelStep = 0;
#else
constexpr int kLargestChannelStep = 4;
#endif

/// The channels of two images of one size more than kLargestChannelStep apart.
std::size_t Differing(const PixelImage& fast, const PixelImage& reference) {
    std::size_t differing = 0;
    for (std::size_t i = 0; i < fast.rgba.size(); ++i) {
        const int step = std::abs(int(fast.rgba[i]) - int(reference.rgba[i]));
        differing += step > kLargestChannelStep ? 1 : 0;
    }
    return differing;
}

TEST(SdlImageTargetTest, FastDrawingGivesSdlsOwnPixels) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        const PixelImage fast = Drawn(SdlImageTarget::Drawing::Fast, seed);
        const PixelImage reference = Drawn(SdlImageTarget::Drawing::SdlOnly, seed);
        ASSERT_EQ(fast.width, kSize.x);
        ASSERT_EQ(fast.height, kSize.y);
        EXPECT_EQ(Differing(fast, reference), 0u) << "seed " << seed;
    }
}

/// Sprites and texts (tinted, at their own size and stretched) as quads whose right and left
/// corners are moved along the rows by a nudge each: apart by rounding, slanted as a panel in
/// the world is, or turned.
PixelImage QuadsNudged(SdlImageTarget::Drawing drawing, float nudge) {
    SdlImageTarget target(drawing);
    std::string error;
    SdlCanvas* canvas = target.CanvasOfSize(kSize, error);
    EXPECT_NE(canvas, nullptr) << error;
    DrawList list;
    const int dot = list.Texture(
        DrawTexture{DrawTexture::Kind::Sprite, engine::render::SpriteArt::kParticleDot, 32});
    const int text = list.Texture(DrawTexture{DrawTexture::Kind::Text, "4333", 24});
    const Vec2 textSize(canvas->Width("4333", 24), canvas->Height(24));
    const struct {
        int texture;
        Vec2 at;
        Vec2 size;
        Vec4 color;
    } quads[] = {{dot, {10.4f, 12.7f}, {12.4f, 12.4f}, {1.0f, 0.7f, 0.2f, 0.25f}},
                 {dot, {40.2f, 10.1f}, {32.0f, 32.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},
                 {text, {20.6f, 60.3f}, textSize, {0.55f, 1.0f, 0.55f, 1.0f}},
                 {text, {80.2f, 70.8f}, textSize * 1.3f, {1.0f, 1.0f, 1.0f, 1.0f}}};
    for (const auto& quad : quads) {
        const Vec2 far = quad.at + quad.size;
        list.AddQuad(DrawList::Layer::Screen,
                     {quad.at, Vec2(far.x + nudge, quad.at.y), far, Vec2(quad.at.x - nudge, far.y)},
                     quad.color, quad.texture, 0.0f);
    }
    canvas->Draw(list, Vec4(0.45f, 0.66f, 0.86f, 1.0f));
    return target.Read();
}

TEST(SdlImageTargetTest, QuadsUprightButForRoundingAreDrawnAsTheirRectangles) {
    using Drawing = SdlImageTarget::Drawing;
    const PixelImage upright = QuadsNudged(Drawing::Fast, 0.0f);
    EXPECT_EQ(Differing(upright, QuadsNudged(Drawing::SdlOnly, 0.0f)), 0u);
    // Corners worked out one by one round apart by a few millionths of a pixel, and a panel's
    // sides are slanted by the perspective by up to a fifth of one; SDL alone draws those as
    // turned triangles, sampled without filtering. The page's build, which draws through
    // WebGL, leaves them to SDL in its captures.
    for (const float nudge : {0.00003f, -0.00003f, 0.01f, 0.2f}) {
        const PixelImage nudged = QuadsNudged(Drawing::Fast, nudge);
#ifdef __EMSCRIPTEN__
        EXPECT_EQ(Differing(nudged, QuadsNudged(Drawing::SdlOnly, nudge)), 0u) << nudge;
#else
        EXPECT_EQ(nudged.rgba, upright.rgba) << nudge;
#endif
    }
    // A quad truly turned is drawn as SDL draws it.
    const PixelImage turned = QuadsNudged(Drawing::Fast, 0.5f);
    EXPECT_NE(turned.rgba, upright.rgba);
    EXPECT_EQ(Differing(turned, QuadsNudged(Drawing::SdlOnly, 0.5f)), 0u);
}

/// Large opaque rectangles at fractional corners over a large triangle and the clear: SDL fills
/// such a pair of triangles as one rectangle with its sides cut to whole pixels, a pixel short
/// of the triangles' own at the right and bottom.
PixelImage RectanglesOverGround(SdlImageTarget::Drawing drawing) {
    SdlImageTarget target(drawing);
    std::string error;
    SdlCanvas* canvas = target.CanvasOfSize(kSize, error);
    EXPECT_NE(canvas, nullptr) << error;
    DrawList list;
    const Vec4 ground(0.2f, 0.6f, 0.2f, 1.0f);
    list.Add(DrawList::Layer::Ground,
             DrawTriangle{{DrawVertex{{-10, -10}, ground}, DrawVertex{{170, -10}, ground},
                           DrawVertex{{80, 130}, ground}},
                          -1,
                          0.0f});
    const float fractions[] = {0.1f, 0.5f, 0.9f};
    for (int i = 0; i < 3; ++i) {
        const Vec2 at(10.0f + 50.0f * i + fractions[i], 5.0f + 30.0f * i + fractions[2 - i]);
        const Vec2 far = at + Vec2(38.7f + fractions[i], 30.2f + fractions[i]);
        list.AddQuad(DrawList::Layer::Screen, {at, Vec2(far.x, at.y), far, Vec2(at.x, far.y)},
                     Vec4(0.9f, 0.3f + 0.2f * i, 0.1f, 1.0f), -1, 0.0f);
    }
    canvas->Draw(list, Vec4(0.45f, 0.66f, 0.86f, 1.0f));
    return target.Read();
}

TEST(SdlImageTargetTest, OpaqueRectanglesHideOnlyThePixelsTheyWrite) {
    EXPECT_EQ(Differing(RectanglesOverGround(SdlImageTarget::Drawing::Fast),
                        RectanglesOverGround(SdlImageTarget::Drawing::SdlOnly)),
              0u);
}

}  // namespace

/// Untinted texts at their own size and stretched, over stripes of every shade of each channel,
/// opaque and under translucent bands: each edge pixel of the letters blends one alpha over one
/// colour, so the stripes meet most pairs of the two.
PixelImage TextsOverStripes(SdlImageTarget::Drawing drawing) {
    SdlImageTarget target(drawing);
    std::string error;
    SdlCanvas* canvas = target.CanvasOfSize(kSize, error);
    EXPECT_NE(canvas, nullptr) << error;
    DrawList list;
    for (int column = 0; column < kSize.x; ++column) {
        const float shade = static_cast<float>(column * 255 / (kSize.x - 1)) / 255.0f;
        const Vec4 color(shade, 1.0f - shade, (column % 7) / 6.0f, 1.0f);
        const Vec2 at(static_cast<float>(column), 0.0f);
        list.AddQuad(DrawList::Layer::Screen,
                     {at, at + Vec2(1, 0), at + Vec2(1, kSize.y), at + Vec2(0, kSize.y)}, color, -1,
                     0.0f);
    }
    for (int band = 0; band < 3; ++band) {
        const Vec2 at(0.0f, 40.0f * band + 20.0f);
        list.AddQuad(DrawList::Layer::Screen,
                     {at, at + Vec2(kSize.x, 0), at + Vec2(kSize.x, 12), at + Vec2(0, 12)},
                     Vec4(0.1f, 0.2f, 0.9f, 0.3f * (band + 1)), -1, 0.0f);
    }
    const std::string words[] = {"Level 10", "4333", "@#&%"};
    for (int i = 0; i < 9; ++i) {
        const std::string& text = words[i % 3];
        const int size = 14 + 6 * (i % 3);
        const int texture = list.Texture(DrawTexture{DrawTexture::Kind::Text, text, size});
        // Every third one a little smaller or larger than its image, as a moving number is.
        const float scale = i % 3 == 1 ? 0.9f + 0.1f * static_cast<float>(i % 4) : 1.0f;
        const Vec2 textSize = Vec2(canvas->Width(text, size), canvas->Height(size)) * scale;
        const Vec2 at(-6.0f + 19.3f * i, -4.0f + 14.6f * i);
        list.AddQuad(DrawList::Layer::Screen,
                     {at, at + Vec2(textSize.x, 0), at + textSize, at + Vec2(0, textSize.y)},
                     Vec4(1), texture, 0.0f);
    }
    canvas->Draw(list, Vec4(0.45f, 0.66f, 0.86f, 1.0f));
    return target.Read();
}

TEST(SdlImageTargetTest, UntintedTextsBlendAsSdlBlendsThem) {
    const PixelImage fast = TextsOverStripes(SdlImageTarget::Drawing::Fast);
    EXPECT_EQ(Differing(fast, TextsOverStripes(SdlImageTarget::Drawing::SdlOnly)), 0u);
    // The texts are there: the frame is not the stripes alone.
    SdlImageTarget plain;
    std::string error;
    SdlCanvas* canvas = plain.CanvasOfSize(kSize, error);
    ASSERT_NE(canvas, nullptr) << error;
    canvas->Draw(DrawList(), Vec4(0.45f, 0.66f, 0.86f, 1.0f));
    EXPECT_NE(fast.rgba, plain.Read().rgba);
}
