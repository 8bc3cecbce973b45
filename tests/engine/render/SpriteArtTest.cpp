/*
 * Checks the images SpriteArt paints from a sprite's name and a size. Most tests paint a sprite
 * and read single pixels or the covered share, with w as the opacity. Others compare painting in
 * bands with painting at once, and check how a drawn size is turned into a painted one.
 */
#include "engine/render/SpriteArt.h"

#include <gtest/gtest.h>

#include "engine/ui/Sprites.h"

namespace {

using engine::render::PixelImage;
using engine::render::SpriteArt;
namespace sprites = engine::ui::sprites;

// Gives the share of pixels more than half opaque, from 0 to 1. The image needs at least one
// pixel, or the division is 0 by 0.
float CoveredShare(const PixelImage& image) {
    int covered = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            covered += image.At(x, y).w > 0.5f ? 1 : 0;
        }
    }
    return static_cast<float>(covered) / static_cast<float>(image.width * image.height);
}

TEST(SpriteArtTest, EveryNamedSpriteIsPaintedAsAShapeWithClearCorners) {
    const char* names[] = {
        sprites::kCoin,           sprites::kHeart,          sprites::kFinger,
        sprites::kPortraitPlayer, sprites::kPortraitEnemyA, sprites::kPortraitEnemyB,
        sprites::kPortraitEnemyC, sprites::kVersus,         sprites::kArrowDown,
        sprites::kArrowIndicator, sprites::kJoystickBase,   sprites::kJoystickHandle,
        sprites::kSword,          SpriteArt::kParticleDot};
    for (const char* name : names) {
        EXPECT_TRUE(SpriteArt::Knows(name)) << name;
        const PixelImage image = SpriteArt::Paint(name, 64);
        ASSERT_EQ(image.width, 64);
        ASSERT_EQ(image.height, 64);
        const float share = CoveredShare(image);
        // Of the 4096 pixels at this size, between 410 and 3891 must be covered, which catches
        // both a blank image and a plain square.
        EXPECT_GT(share, 0.1f) << name << " is nearly empty";
        EXPECT_LT(share, 0.95f) << name << " fills its square";
        EXPECT_LT(image.At(0, 0).w, 0.1f) << name;
        EXPECT_LT(image.At(63, 63).w, 0.1f) << name;
    }
    // Portraits differ by colour, not only by name.
    EXPECT_NE(SpriteArt::Paint(sprites::kPortraitPlayer, 32).rgba,
              SpriteArt::Paint(sprites::kPortraitEnemyA, 32).rgba);
}

// Where painting is spread over frames a sprite is painted a band of rows at a time, bands of
// one sprite after bands of another; the bands together must be the sprite painted at once.
TEST(SpriteArtTest, ASpritePaintedBandByBandIsTheSpritePaintedAtOnce) {
    std::vector<std::string> names = SpriteArt::KnownNames();
    // An unknown name is painted too, so its bands must match as well.
    names.push_back("no such sprite");
    for (const std::string& name : names) {
        for (const int size : {16, 128}) {
            const PixelImage whole = SpriteArt::Paint(name, size);
            // Starts empty and goes to each call, so whichever band comes first must give the
            // image its size, and later bands must keep the rows already there.
            PixelImage banded;
            // Out of order, as a frame that needs another sprite's size may come between.
            const int side = SpriteArt::PaintedSide(name, size);
            // Runs from the bottom band up. When the side is a multiple of the band, the first
            // call starts at the side itself and has no rows to paint: a side of 128 with bands of
            // 16 would start at 128, then 112.
            for (int top = side - side % SpriteArt::kRowBand; top >= 0;
                 top -= SpriteArt::kRowBand) {
                SpriteArt::PaintRows(name, size, top, top + SpriteArt::kRowBand, banded);
            }
            ASSERT_EQ(banded.width, whole.width) << name;
            EXPECT_TRUE(banded.rgba == whole.rgba) << name << " at " << size;
        }
    }
}

TEST(SpriteArtTest, PlainAndUnknownNamesArePlainWhiteSquares) {
    EXPECT_FALSE(SpriteArt::Knows("no_such_sprite"));
    for (const char* name : {sprites::kWhiteSquare, "no_such_sprite"}) {
        const PixelImage image = SpriteArt::Paint(name);
        // Exact equality holds here, as a fully covered image divides a number by itself.
        EXPECT_EQ(CoveredShare(image), 1.0f);
        EXPECT_EQ(image.At(0, 0), engine::Vec4(1));
    }
}

TEST(SpriteArtTest, TheIndicatorArrowPointsRightAndTheCoinIsGold) {
    const PixelImage arrow = SpriteArt::Paint(sprites::kArrowIndicator, 100);
    EXPECT_GT(arrow.At(85, 50).w, 0.9f);  // near the tip, on the right
    EXPECT_LT(arrow.At(18, 50).w, 0.1f);  // the notch at the back, on the left
    const engine::Vec4 coin = SpriteArt::Paint(sprites::kCoin, 100).At(30, 50);
    // Strong red and green with little blue make the gold.
    EXPECT_GT(coin.x, 0.8f);
    EXPECT_GT(coin.y, 0.6f);
    EXPECT_LT(coin.z, 0.4f);
}

TEST(SpriteArtTest, SpritesArePaintedNearTheSizeTheyAreDrawnAt) {
    struct Case {
        float drawn;
        int painted;
    };
    // Sizes go up to the next power of two and stay within 16 and 512: 16 is kept, 17 becomes 32
    // and 100 becomes 128.
    const Case cases[] = {{0, 16}, {10, 16}, {16, 16}, {17, 32}, {100, 128}, {5000, 512}};
    for (const Case& each : cases) {
        EXPECT_EQ(SpriteArt::SizeFor(each.drawn), each.painted) << each.drawn;
    }
    // Paint brings a size outside the limits back to the nearest one, even a negative size.
    EXPECT_EQ(SpriteArt::Paint(sprites::kHeart, 4000).width, SpriteArt::kMaxSize);
    EXPECT_EQ(SpriteArt::Paint(sprites::kHeart, -3).width, SpriteArt::kMinSize);
}

}  // namespace
