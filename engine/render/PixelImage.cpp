#include "engine/render/PixelImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>

namespace engine::render {

Vec4 PixelImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return Vec4(0.0f);
    }
    const std::uint8_t* pixel = &rgba[static_cast<std::size_t>((y * width + x) * 4)];
    return Vec4(pixel[0], pixel[1], pixel[2], pixel[3]) / 255.0f;
}

Vec4 PixelImage::AtScreen(const Vec2& screen) const {
    return At(static_cast<int>(std::floor(screen.x)),
              height - 1 - static_cast<int>(std::floor(screen.y)));
}

bool PixelImage::SavePng(const std::filesystem::path& file, std::string& error) const {
    if (width <= 0 || height <= 0) {
        error = "There is no image to write.";
        return false;
    }
    // SDL only reads the pixels; the surface borrows them for the write.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height,
                                           32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        error = std::string("Cannot make an image: ") + SDL_GetError();
        return false;
    }
    const bool written = IMG_SavePNG(surface, file.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!written) {
        error = "Cannot write the file \"" + file.string() + "\" (" + SDL_GetError() + ").";
    }
    return written;
}

std::optional<PixelImage> PixelImage::Load(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (loaded == nullptr) {
        return std::nullopt;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (converted == nullptr) {
        return std::nullopt;
    }
    PixelImage image;
    image.width = converted->w;
    image.height = converted->h;
    image.rgba.resize(static_cast<std::size_t>(image.width * image.height * 4));
    SDL_LockSurface(converted);
    for (int row = 0; row < image.height; ++row) {
        std::memcpy(&image.rgba[static_cast<std::size_t>(row * image.width * 4)],
                    static_cast<const std::uint8_t*>(converted->pixels) + row * converted->pitch,
                    static_cast<std::size_t>(image.width * 4));
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return image;
}

}  // namespace engine::render
