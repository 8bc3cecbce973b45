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

PixelImage SdlImageTarget::Read() const {
    PixelImage image;
    if (surface_ == nullptr) {
        return image;
    }
    SDL_RenderFlush(renderer_);
    image.width = surface_->w;
    image.height = surface_->h;
    image.rgba.resize(static_cast<std::size_t>(image.width * image.height * 4));
    SDL_LockSurface(surface_);
    for (int row = 0; row < image.height; ++row) {
        std::memcpy(&image.rgba[static_cast<std::size_t>(row * image.width * 4)],
                    static_cast<const std::uint8_t*>(surface_->pixels) + row * surface_->pitch,
                    static_cast<std::size_t>(image.width * 4));
    }
    SDL_UnlockSurface(surface_);
    // The clear colour is opaque but blending into it may leave alpha short of full.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        image.rgba[i] = 255;
    }
    return image;
}

}  // namespace engine::render
