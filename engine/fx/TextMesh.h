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

  private:
    std::string text_;
    Vec4 color_{1, 1, 1, 1};
    float size_ = 1.0f;
};

}  // namespace engine
