#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/PixelImage.h"

namespace engine::render {

/// The sprites SpriteArt paints, each painted once for the whole run and shared by every
/// canvas (the window's and the captures'). Painting is per pixel and costs milliseconds for a
/// large sprite: a window can have the sprites its first frames show painted ahead on a thread
/// of their own while the game is being built, so that the first frame finds them ready. That
/// thread runs only where no other wants the processor, so it never holds a frame back.
class SpriteArtCache {
  public:
    /// A sprite's name and painted size, as SpriteArt::Paint takes them.
    using Entry = std::pair<std::string, int>;

    /// The sprite painted at that size: painted now on this thread unless it is painted
    /// already (also when the painting thread is at it: that thread yields to every other).
    static std::shared_ptr<const PixelImage> Get(const std::string& name, int size);
    /// Paints these sprites, in order, on a thread of its own; while one runs, a second call
    /// does nothing. Where no thread can be started (a browser without threads) they are
    /// painted on the main thread after the frames, a band of rows at a time, as many bands as
    /// a frame left time for as far as the bands before tell (see IdleWork); a sprite a frame
    /// needs first is painted by that frame.
    static void PaintAhead(std::vector<Entry> entries);
    /// Every known sprite at the sizes a screen this many pixels tall draws them, the given
    /// entries (in the same sizes for a 960-pixel screen) first: what a window paints ahead.
    static std::vector<Entry> ForScreen(int screenHeight, const std::vector<Entry>& first);
    /// Whether the sprite at that size is painted already (for tests of the painting ahead).
    static bool IsPainted(const std::string& name, int size);
    /// Waits for the painting thread and forgets every sprite painted: for benchmarks that time
    /// a run's first frame more than once.
    static void Forget();
};

}  // namespace engine::render
