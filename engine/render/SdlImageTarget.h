#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/PixelImage.h"
#include "engine/render/SdlCanvas.h"

struct SDL_Surface;

namespace engine::render {

/// An image in memory drawn by SDL's software renderer: frames can be rendered with no display
/// at all. It keeps its surface and canvas (with their sprite and text caches) until the size
/// changes.
class SdlImageTarget {
  public:
    /// How frames are drawn: with the canvas's own faster paths into an ARGB8888 image, or by
    /// SDL's calls alone into an RGBA32 one, the plain reference the faster paths must match
    /// pixel for pixel.
    enum class Drawing { Fast, SdlOnly };

    explicit SdlImageTarget(Drawing drawing = Drawing::Fast) : drawing_(drawing) {}
    ~SdlImageTarget();
    SdlImageTarget(const SdlImageTarget&) = delete;
    SdlImageTarget& operator=(const SdlImageTarget&) = delete;

    /// The canvas drawing into an image of this size, or null (with a sentence) when SDL
    /// cannot make one.
    SdlCanvas* CanvasOfSize(const Vec2Int& size, std::string& error);
    /// The canvas drawing into pixels the target does not own (a window's frame, lent for a
    /// frame): 32-bit ARGB of that size, rows pitch bytes apart. The canvas, with its caches,
    /// is kept while the same pixels come back frame after frame. Read sees nothing of them.
    SdlCanvas* CanvasOver(void* pixels, int pitch, const Vec2Int& size, std::string& error);
    /// The pixels drawn by the last frame, as an image kept by the target: valid until the
    /// canvas draws again or the size changes. A read allocates and copies nothing.
    const PixelImage& Read();
    /// The last frame's pixels as drawn, before Read turns them into red, green, blue and
    /// alpha bytes: 32-bit ARGB (with the Fast drawing), rows Pitch bytes apart. Null when no
    /// image is made or the last frame was read already. For a window that shows each frame
    /// as it is drawn, with no copy on the way.
    const void* DrawnPixels();
    int Pitch() const;

  private:
    void Release();
    /// Makes the surface over these pixels, its renderer and its canvas.
    SdlCanvas* Make(void* pixels, int pitch, const Vec2Int& size, std::string& error);

    Drawing drawing_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
    Vec2Int size_{0, 0};
    void* lent_ = nullptr;  ///< The pixels drawn into, when they are not read_'s.
    PixelImage read_;       ///< Holds the surface's pixels too.
    PixelImage empty_;
    std::uint64_t converted_ = 0;  ///< The canvas's frame count when read_ was last read.
};

}  // namespace engine::render
