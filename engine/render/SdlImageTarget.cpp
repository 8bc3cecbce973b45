#include "engine/render/SdlImageTarget.h"

#include <SDL.h>

#include <cstring>

namespace engine::render {
namespace {

/// The image's layout: SDL has fast blitters for every texture layout onto it, where onto
/// RGBA32 any tinted texture takes SDL's slow generic blitter.
constexpr Uint32 kImageFormat = SDL_PIXELFORMAT_ARGB8888;

/// A row of ARGB8888 pixels as red, green, blue and alpha bytes. The clear colour is opaque but
/// blending into it may leave alpha short of full: every pixel comes out with full alpha.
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
}

SdlCanvas* SdlImageTarget::CanvasOfSize(const Vec2Int& size, std::string& error) {
    if (canvas_ && size == size_) {
        return canvas_.get();
    }
    Release();
    const bool fast = drawing_ == Drawing::Fast;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32,
                                              fast ? kImageFormat : Uint32{SDL_PIXELFORMAT_RGBA32});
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
    return canvas_.get();
}

const PixelImage& SdlImageTarget::Read() {
    if (surface_ == nullptr) {
        read_ = PixelImage{};
        return read_;
    }
    SDL_RenderFlush(renderer_);
    read_.width = surface_->w;
    read_.height = surface_->h;
    const std::size_t rowBytes = static_cast<std::size_t>(read_.width) * 4;
    read_.rgba.resize(rowBytes * static_cast<std::size_t>(read_.height));
    SDL_LockSurface(surface_);
    if (surface_->format->format == kImageFormat) {
        for (int row = 0; row < read_.height; ++row) {
            ToRgba(static_cast<const std::uint8_t*>(surface_->pixels) + row * surface_->pitch,
                   read_.width, &read_.rgba[rowBytes * static_cast<std::size_t>(row)]);
        }
    } else {
        SDL_ConvertPixels(read_.width, read_.height, surface_->format->format, surface_->pixels,
                          surface_->pitch, SDL_PIXELFORMAT_RGBA32, read_.rgba.data(),
                          static_cast<int>(rowBytes));
        for (std::size_t alpha = 3; alpha < read_.rgba.size(); alpha += 4) {
            read_.rgba[alpha] = 0xFF;
        }
    }
    SDL_UnlockSurface(surface_);
    return read_;
}

}  // namespace engine::render
