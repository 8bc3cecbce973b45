#pragma once

#include <string>
#include <vector>

#include "engine/render/PixelImage.h"

namespace engine::render {

/// Paints the sprites the user interface names (coin, heart, finger, portraits, arrows, the
/// joystick, ...) from simple shapes with soft edges: the game ships no image files.
class SpriteArt {
  public:
    static constexpr int kDefaultSize = 128;
    static constexpr int kMinSize = 16;
    static constexpr int kMaxSize = 512;
    /// The renderer's own soft round dot for particles.
    static constexpr const char* kParticleDot = "particle_dot";

    /// Whether a sprite of that name is painted; other names get a plain white square.
    static bool Knows(const std::string& name);
    /// Every name a sprite is painted for.
    static std::vector<std::string> KnownNames();
    /// The sprite painted size x size pixels (held to kMinSize..kMaxSize), so that it can be
    /// drawn near its size on the screen without blur or jagged edges.
    static PixelImage Paint(const std::string& name, int size = kDefaultSize);
    /// Rows painted at a time where painting is spread over frames.
    static constexpr int kRowBand = 8;
    /// Paints rows [top, bottom) of the sprite into image (top a multiple of kRowBand), which
    /// holds the rows painted before; an image not of the sprite's size is made anew, clear.
    /// The sprite's rows painted band by band, in any order, are the pixels Paint gives.
    static void PaintRows(const std::string& name, int size, int top, int bottom,
                          PixelImage& image);
    /// The side of the square image Paint makes for a sprite at a size.
    static int PaintedSide(const std::string& name, int size);
    /// The painted size to use for a sprite drawn about this many pixels across: the power of
    /// two at or above it, within the limits.
    static int SizeFor(float drawnPixels);
};

}  // namespace engine::render
