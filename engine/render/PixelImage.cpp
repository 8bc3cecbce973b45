/*
 * Reads single pixels as float colours and moves whole images to and from encoded files through
 * SDL. Saving has two stages: EncodePng builds the PNG in a string, and SavePng passes those bytes
 * to FileSystem::Replace only once encoding has succeeded, so a failed encode leaves the target
 * file untouched. Load goes the other way and converts whatever was decoded to the gapless RGBA
 * rows that the pixel lookups index.
 */
#include "engine/render/PixelImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>

#include "engine/platform/FileSystem.h"

namespace engine::render {

Vec4 PixelImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return Vec4(0.0f);
    }
    // Rows have no padding: in an image 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 =
    // 92.
    const std::uint8_t* pixel = &rgba[static_cast<std::size_t>((y * width + x) * 4)];
    return Vec4(pixel[0], pixel[1], pixel[2], pixel[3]) / 255.0f;
}

Vec4 PixelImage::AtScreen(const Vec2& screen) const {
    // A plain cast would turn -0.5 into column 0; floor makes it -1, which At treats as outside.
    // With height 100, a screen y of 0.5 reads row 99.
    return At(static_cast<int>(std::floor(screen.x)),
              height - 1 - static_cast<int>(std::floor(screen.y)));
}

namespace {

/// An SDL stream that appends whatever is written to a string, so a PNG is made in memory and
/// then written to its file in one atomic step.
SDL_RWops* StringWriter(std::string& bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) {
        return nullptr;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &bytes;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    // The string grows only at its end, so a seek moves nothing and answers the current size.
    stream->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    // Frees the stream alone; the string belongs to the caller and must outlive it.
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

}  // namespace

bool PixelImage::EncodePng(std::string& bytes, std::string& error) const {
    bytes.clear();
    if (width <= 0 || height <= 0) {
        error = "There is no image to write.";
        return false;
    }
    // SDL only reads the pixels; the surface borrows them for the write.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height,
                                           32, width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_RWops* stream = surface != nullptr ? StringWriter(bytes) : nullptr;
    if (stream == nullptr) {
        SDL_FreeSurface(surface);
        error = std::string("Cannot make an image: ") + SDL_GetError();
        return false;
    }
    // The 1 makes SDL_image close the stream, which leaves only the surface to free here.
    const bool encoded = IMG_SavePNG_RW(surface, stream, 1) == 0;
    SDL_FreeSurface(surface);
    if (!encoded) {
        error = std::string("Cannot make a PNG: ") + SDL_GetError();
    }
    return encoded;
}

bool PixelImage::SavePng(const std::filesystem::path& file, std::string& error) const {
    std::string bytes;
    if (!EncodePng(bytes, error)) {
        return false;
    }
    if (const std::optional<std::string> failed = FileSystem::Replace(file, bytes)) {
        error = "Cannot write the file \"" + file.string() + "\" (" + *failed + ").";
        return false;
    }
    return true;
}

std::optional<PixelImage> PixelImage::Load(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (loaded == nullptr) {
        return std::nullopt;
    }
    // The conversion makes a separate surface, so the decoded one can go at once, even when
    // converting failed.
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
        // Copied row by row because SDL may pad its rows: pitch can exceed width * 4.
        std::memcpy(&image.rgba[static_cast<std::size_t>(row * image.width * 4)],
                    static_cast<const std::uint8_t*>(converted->pixels) + row * converted->pitch,
                    static_cast<std::size_t>(image.width * 4));
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return image;
}

}  // namespace engine::render
