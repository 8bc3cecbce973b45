#include "engine/render/SpriteArtCache.h"

#include <gtest/gtest.h>

#include "engine/render/SpriteArt.h"
#include "engine/ui/Sprites.h"

namespace {

using engine::render::SpriteArt;
using engine::render::SpriteArtCache;
namespace sprites = engine::ui::sprites;

class SpriteArtCacheTest : public ::testing::Test {
  protected:
    void SetUp() override { SpriteArtCache::Forget(); }
    void TearDown() override { SpriteArtCache::Forget(); }
};

TEST_F(SpriteArtCacheTest, ASpriteIsPaintedOnceAsSpriteArtPaintsIt) {
    const auto first = SpriteArtCache::Get(sprites::kCoin, 64);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->rgba, SpriteArt::Paint(sprites::kCoin, 64).rgba);
    EXPECT_EQ(SpriteArtCache::Get(sprites::kCoin, 64), first) << "painted again";
    EXPECT_NE(SpriteArtCache::Get(sprites::kCoin, 32), first);
    SpriteArtCache::Forget();
    EXPECT_NE(SpriteArtCache::Get(sprites::kCoin, 64), first) << "forgotten";
}

TEST_F(SpriteArtCacheTest, SpritesPaintedAheadAreTheSameWhileAndAfterTheThreadPaints) {
    const std::vector<SpriteArtCache::Entry> entries =
        SpriteArtCache::ForScreen(1920, {{sprites::kFinger, 128}});
    SpriteArtCache::PaintAhead(entries);
    SpriteArtCache::PaintAhead(entries);  // a second call while the first runs does nothing
    // Asked for while the thread paints them: each comes out whole, once.
    for (const auto& [name, size] : entries) {
        const auto image = SpriteArtCache::Get(name, size);
        ASSERT_NE(image, nullptr) << name;
        EXPECT_EQ(image->rgba, SpriteArt::Paint(name, size).rgba) << name << " " << size;
        EXPECT_EQ(SpriteArtCache::Get(name, size), image);
    }
}

TEST_F(SpriteArtCacheTest, AScreenPaintsTheGivenSpritesFirstAndEveryKnownOneAtItsScale) {
    const auto entries = SpriteArtCache::ForScreen(1920, {{sprites::kFinger, 128}});
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front(), SpriteArtCache::Entry(sprites::kFinger, 256)) << "twice as tall";
    for (const std::string& name : SpriteArt::KnownNames()) {
        for (int size : {64, 128, 256}) {
            EXPECT_EQ(std::count(entries.begin(), entries.end(), SpriteArtCache::Entry(name, size)),
                      1)
                << name << " " << size;
        }
    }
    EXPECT_EQ(SpriteArtCache::ForScreen(960, {}).front().second, 32);
}

}  // namespace
