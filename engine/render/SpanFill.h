#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine::render {

/// Writes one colour over a run of 32-bit pixels, opaque or blended, for the canvas's own
/// drawing of plain triangles into an image in memory.
class SpanFill {
  public:
    /// Writes a value over count pixels, several at a time. Inline: it runs for every row of
    /// every opaque triangle, most of them a few dozen pixels wide.
    static void Write(std::uint32_t* pixels, int count, std::uint32_t value);

    /// A translucent colour as SDL's software renderer blends a triangle of it (drawn into a
    /// scratch image, then copied over with its alpha): every channel, alpha as a channel
    /// whose colour is 255, becomes (colour * alpha >> 8) + (below * (255 - alpha) >> 8).
    /// An alpha of 0 changes nothing and one of 255 writes the colour.
    class TriangleBlend {
      public:
        /// colour: the colour as an image's pixel, its alpha the byte at alphaShift.
        TriangleBlend(std::uint32_t colour, int alphaShift);
        void Over(std::uint32_t* pixels, int count) const;
        /// Whether blending changes nothing.
        bool Invisible() const { return alpha_ == 0; }

      private:
        std::uint32_t alpha_;
        std::uint32_t added_;   ///< Per channel, colour * alpha >> 8.
        std::uint32_t opaque_;  ///< The pixel an alpha of 255 writes.
    };

    /// A translucent colour as SDL's software renderer blends a rectangle of it: every
    /// channel becomes colour * alpha / 255 + below * (255 - alpha) / 255, each quotient
    /// rounded down, and alpha becomes alpha + below * (255 - alpha) / 255.
    class RectangleBlend {
      public:
        /// colour: as for TriangleBlend.
        RectangleBlend(std::uint32_t colour, int alphaShift);
        void Over(std::uint32_t* pixels, int count) const;

      private:
        std::uint32_t kept_;   ///< 255 - alpha.
        std::uint32_t added_;  ///< Per channel, what the colour adds.
    };
};

inline void SpanFill::Write(std::uint32_t* pixels, int count, std::uint32_t value) {
    // Blocks of four, and the last block laid over the ones before rather than a pixel at a
    // time (the same value is written twice there), keep a row's end from costing a loop of
    // its own.
    constexpr int kBlock = 4;
    if (count < kBlock) {
        for (int at = 0; at < count; ++at) {
            pixels[at] = value;
        }
        return;
    }
    std::uint32_t block[kBlock];
    std::fill_n(block, kBlock, value);
    int at = 0;
    for (; at + 2 * kBlock <= count; at += 2 * kBlock) {
        std::memcpy(pixels + at, block, sizeof block);
        std::memcpy(pixels + at + kBlock, block, sizeof block);
    }
    if (at + kBlock <= count) {
        std::memcpy(pixels + at, block, sizeof block);
        at += kBlock;
    }
    if (at < count) {
        std::memcpy(pixels + count - kBlock, block, sizeof block);
    }
}

}  // namespace engine::render
