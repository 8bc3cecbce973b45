#include "engine/render/SpriteArtCache.h"

#include <gtest/gtest.h>

#include "engine/platform/IdleWork.h"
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

// Without threads (a browser), painting ahead paints after the frames a band of rows at a
// time, as many as the frame left time for: a small sprite after one short frame, a large one
// over several, a band at most after frames that leave no time, one band every few such frames.
TEST_F(SpriteArtCacheTest, WithoutThreadsSpritesArePaintedAheadABandAtATimeAfterTheFrames) {
    if (!engine::IdleWork::Available()) {
        GTEST_SKIP() << "this build paints ahead on a thread";
    }
    SpriteArtCache::PaintAhead({{sprites::kVersus, 32}, {sprites::kVersus, 512}});
    EXPECT_FALSE(SpriteArtCache::IsPainted(sprites::kVersus, 32));
    engine::IdleWork::AfterFrame(0.0);
    EXPECT_TRUE(SpriteArtCache::IsPainted(sprites::kVersus, 32));
    EXPECT_FALSE(SpriteArtCache::IsPainted(sprites::kVersus, 512)) << "one sprite a frame";
    // Frames that take their whole interval: at most a band every ten of them.
    for (int frame = 0; frame < 100; ++frame) {
        engine::IdleWork::AfterFrame(1000.0);
    }
    EXPECT_FALSE(SpriteArtCache::IsPainted(sprites::kVersus, 512)) << "ten bands of 64";
    int frames = 0;
    while (!SpriteArtCache::IsPainted(sprites::kVersus, 512) && frames < 1000) {
        engine::IdleWork::AfterFrame(0.0);
        ++frames;
    }
    EXPECT_LT(frames, 1000) << "short frames finish it";
    EXPECT_EQ(SpriteArtCache::Get(sprites::kVersus, 512)->rgba,
              SpriteArt::Paint(sprites::kVersus, 512).rgba);
}

}  // namespace
