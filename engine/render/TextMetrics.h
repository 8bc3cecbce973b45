#pragma once

#include <string>

namespace engine::render {

/// Sizes of text in a font, as the drawing surface will draw it.
class TextMetrics {
  public:
    /// Font sizes drawn, in pixels; sizes outside are held to these.
    static constexpr int kMinPixelSize = 4;
    static constexpr int kMaxPixelSize = 256;

    virtual ~TextMetrics() = default;
    /// Advance width in pixels of a piece of text (UTF-8) at a font size in pixels.
    virtual float Width(const std::string& text, int pixelSize) = 0;
    /// Height in pixels of the image of one line of text.
    virtual float Height(int pixelSize) = 0;
    /// Distance from one line to the next in pixels.
    virtual float LineHeight(int pixelSize) = 0;
};

}  // namespace engine::render
