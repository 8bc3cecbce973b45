#pragma once

#include <algorithm>
#include <cmath>
#include <string>

namespace engine::render {

/// Sizes of text in a font, as the drawing surface will draw it.
class TextMetrics {
  public:
    /// Font sizes drawn, in pixels; sizes outside are held to these.
    static constexpr int kMinPixelSize = 4;
    static constexpr int kMaxPixelSize = 256;

    /// Texts in the world are drawn at their screen size up to this many pixels; above it, at
    /// the nearest of a few sizes per doubling, the image scaled to fit. A text on a moving
    /// character passes through every pixel size as the camera moves, and each size is a new
    /// image (and a font, and measures) to make; on the steps the images made are drawn again.
    static constexpr int kExactWorldPixels = 12;
    static constexpr float kWorldStepsPerDoubling = 5.0f;

    static int SteppedWorldSize(int pixelSize) {
        if (pixelSize <= kExactWorldPixels) {
            return pixelSize;
        }
        const float steps = std::round(
            std::log2(static_cast<float>(pixelSize) / kExactWorldPixels) * kWorldStepsPerDoubling);
        const long stepped =
            std::lround(kExactWorldPixels * std::exp2(steps / kWorldStepsPerDoubling));
        return static_cast<int>(std::min<long>(stepped, kMaxPixelSize));
    }

    virtual ~TextMetrics() = default;
    /// Advance width in pixels of a piece of text (UTF-8) at a font size in pixels.
    virtual float Width(const std::string& text, int pixelSize) = 0;
    /// Height in pixels of the image of one line of text.
    virtual float Height(int pixelSize) = 0;
    /// Distance from one line to the next in pixels.
    virtual float LineHeight(int pixelSize) = 0;
};

}  // namespace engine::render
