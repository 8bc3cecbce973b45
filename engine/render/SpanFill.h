#pragma once

#include <cstdint>

namespace engine::render {

/// Writes one colour over a run of 32-bit pixels, opaque or blended, for the canvas's own
/// drawing of plain triangles into an image in memory.
class SpanFill {
  public:
    /// Writes a value over count pixels, several at a time.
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

}  // namespace engine::render
