#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine::render {

/// An image in memory: rows from the top, four bytes a pixel (red, green, blue, alpha), alpha
/// not premultiplied.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    /// Colour at a pixel (column x, row y from the top), in 0..1; transparent black outside.
    Vec4 At(int x, int y) const;
    /// Colour at a point of the game's screen space (pixels, origin bottom left, y up).
    Vec4 AtScreen(const Vec2& screen) const;

    /// The image as PNG bytes. On failure answers false with a sentence.
    bool EncodePng(std::string& bytes, std::string& error) const;
    /// Writes a PNG file atomically (a file that stood there is replaced, never written into);
    /// the folder must exist. On failure answers false with a sentence.
    bool SavePng(const std::filesystem::path& file, std::string& error) const;
    /// Reads a PNG (or any image SDL_image knows); empty when it cannot.
    static std::optional<PixelImage> Load(const std::filesystem::path& file);
};

}  // namespace engine::render
