#pragma once

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// A text standing in the scene (a damage number over a monster): its content, colour and
/// size, placed and turned by its object's transform; the renderer draws it.
class TextMesh : public Component {
  public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    /// Red, green, blue and alpha (x, y, z, w) in 0..1; white by default.
    const Vec4& Color() const { return color_; }
    void SetColor(const Vec4& color) { color_ = color; }
    /// Height of a line of text at scale 1. [world units, >= 0]
    float Size() const { return size_; }
    void SetSize(float size) { size_ = size > 0 ? size : 0; }
    /// Whether its images are made for the size it shows at its object's own scale of 1, and
    /// scaled to what it shows. A text that pops up or away by its own scale then makes its
    /// images once, where it would make them anew at each size it passes through (every new
    /// value at every small size). Off by default: a text drawn at a lasting own scale would be
    /// drawn from images of the wrong size.
    bool ImagesAtFullScale() const { return imagesAtFullScale_; }
    void SetImagesAtFullScale(bool atFullScale) { imagesAtFullScale_ = atFullScale; }

  private:
    std::string text_;
    Vec4 color_{1, 1, 1, 1};
    float size_ = 1.0f;
    bool imagesAtFullScale_ = false;
};

}  // namespace engine
