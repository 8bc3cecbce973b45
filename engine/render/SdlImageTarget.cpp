#include "engine/render/SdlImageTarget.h"

#include <SDL.h>

#include <cstring>

namespace engine::render {
namespace {

/// No frame count: the first read converts whatever is drawn.
constexpr std::uint64_t kNeverRead = ~std::uint64_t{0};

/// The image's layout: SDL has fast blitters for every texture layout onto it, where onto
/// RGBA32 any tinted texture takes SDL's slow generic blitter.
constexpr Uint32 kImageFormat = SDL_PIXELFORMAT_ARGB8888;

/// ARGB8888 pixels as red, green, blue and alpha bytes, in place or into another buffer. The
/// clear colour is opaque but blending into it may leave alpha short of full: every pixel comes
/// out with full alpha.
void ToRgba(const std::uint8_t* from, int width, std::uint8_t* to) {
    int at = 0;
    if constexpr (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
        // Two pixels at a time: green stays, red and blue trade places, alpha is set.
        for (; at + 2 <= width; at += 2) {
            std::uint64_t pixels;
            std::memcpy(&pixels, from + at * 4, 8);
            pixels = 0xFF000000FF000000 | (pixels & 0x0000FF000000FF00) |
                     ((pixels >> 16) & 0x000000FF000000FF) | ((pixels << 16) & 0x00FF000000FF0000);
            std::memcpy(to + at * 4, &pixels, 8);
        }
    }
    for (; at < width; ++at) {
        Uint32 pixel;
        std::memcpy(&pixel, from + at * 4, 4);
        to[at * 4] = static_cast<std::uint8_t>(pixel >> 16);
        to[at * 4 + 1] = static_cast<std::uint8_t>(pixel >> 8);
        to[at * 4 + 2] = static_cast<std::uint8_t>(pixel);
        to[at * 4 + 3] = 0xFF;
    }
}

}  // namespace

SdlImageTarget::~SdlImageTarget() {
    Release();
}

void SdlImageTarget::Release() {
    canvas_.reset();  // its textures belong to the renderer
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    size_ = Vec2Int(0);
    lent_ = nullptr;
}

SdlCanvas* SdlImageTarget::CanvasOfSize(const Vec2Int& size, std::string& error) {
    if (canvas_ && size == size_ && lent_ == nullptr) {
        return canvas_.get();
    }
    Release();
    // The image is drawn right in the read image's bytes, which a read then turns into red,
    // green, blue and alpha where they lie: no second copy of the frame goes through memory.
    read_.width = size.x;
    read_.height = size.y;
    read_.rgba.assign(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4, 0);
    return Make(read_.rgba.data(), size.x * 4, size, error);
}

SdlCanvas* SdlImageTarget::CanvasOver(void* pixels, int pitch, const Vec2Int& size,
                                      std::string& error) {
    if (canvas_ && size == size_ && pixels == lent_ && pitch == surface_->pitch) {
        return canvas_.get();
    }
    Release();
    read_ = PixelImage{};
    SdlCanvas* canvas = Make(pixels, pitch, size, error);
    lent_ = canvas != nullptr ? pixels : nullptr;
    return canvas;
}

SdlCanvas* SdlImageTarget::Make(void* pixels, int pitch, const Vec2Int& size, std::string& error) {
    const bool fast = drawing_ == Drawing::Fast;
    surface_ = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels, size.x, size.y, 32, pitch, fast ? kImageFormat : Uint32{SDL_PIXELFORMAT_RGBA32});
    if (surface_ != nullptr) {
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    if (renderer_ == nullptr) {
        error = std::string("Cannot make an image to draw on: ") + SDL_GetError();
        Release();
        return nullptr;
    }
    size_ = size;
    canvas_ = std::make_unique<SdlCanvas>(renderer_, fast ? surface_ : nullptr);
    converted_ = kNeverRead;
    return canvas_.get();
}

const void* SdlImageTarget::DrawnPixels() {
    if (surface_ == nullptr || lent_ != nullptr || converted_ == canvas_->FramesDrawn()) {
        return nullptr;
    }
    SDL_RenderFlush(renderer_);
    return surface_->pixels;
}

int SdlImageTarget::Pitch() const {
    return surface_ != nullptr ? surface_->pitch : 0;
}

const PixelImage& SdlImageTarget::Read() {
    if (surface_ == nullptr || lent_ != nullptr) {
        empty_ = PixelImage{};
        return empty_;
    }
    SDL_RenderFlush(renderer_);
    if (converted_ == canvas_->FramesDrawn()) {
        return read_;  // read already since the last frame
    }
    converted_ = canvas_->FramesDrawn();
    auto* pixels = read_.rgba.data();
    if (surface_->format->format == kImageFormat) {
        ToRgba(pixels, read_.width * read_.height, pixels);
    } else {
        for (std::size_t alpha = 3; alpha < read_.rgba.size(); alpha += 4) {
            pixels[alpha] = 0xFF;
        }
    }
    return read_;
}

}  // namespace engine::render
