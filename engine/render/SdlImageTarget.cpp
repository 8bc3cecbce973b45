#include "engine/render/SdlImageTarget.h"

#include <SDL.h>

#include <cstring>

namespace engine::render {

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
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_ != nullptr) {
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    if (renderer_ == nullptr) {
        error = std::string("Cannot make an image to draw on: ") + SDL_GetError();
        Release();
        return nullptr;
    }
    size_ = size;
    canvas_ = std::make_unique<SdlCanvas>(renderer_);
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
    // The clear colour is opaque but blending into it may leave alpha short of full: every
    // pixel is copied with its alpha bits set, a word at a time.
    const Uint32 opaque = surface_->format->Amask;
    for (int row = 0; row < read_.height; ++row) {
        std::uint8_t* to = &read_.rgba[rowBytes * static_cast<std::size_t>(row)];
        const auto* from =
            static_cast<const std::uint8_t*>(surface_->pixels) + row * surface_->pitch;
        for (std::size_t at = 0; at < rowBytes; at += 4) {
            Uint32 pixel;
            std::memcpy(&pixel, from + at, 4);
            pixel |= opaque;
            std::memcpy(to + at, &pixel, 4);
        }
    }
    SDL_UnlockSurface(surface_);
    return read_;
}

}  // namespace engine::render
