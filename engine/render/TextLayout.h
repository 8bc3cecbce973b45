#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TextMetrics.h"
#include "engine/ui/Text.h"

namespace engine::render {

/// One piece of laid-out text: characters drawn as one image (a number's digits one each), or
/// an inline sprite.
struct TextPiece {
    std::string text;     ///< Empty for a sprite.
    int sprite = -1;      ///< Inline sprite index, or -1 for characters.
    Vec2 position{0, 0};  ///< Top left, in pixels from the box's top left, y down.
    Vec2 size{0, 0};      ///< Pixels.
};

/// Lays text runs out in a box: lines break at explicit line breaks and, when a line would
/// run past the box's width, between words; each line is aligned in the box as asked. A word
/// wider than the box stays whole and runs over. Inline sprites are squares about the font's
/// size, centred on their line.
class TextLayout {
  public:
    static constexpr float kSpriteScale = 1.1f;  ///< Inline sprite side over the font size.
    /// Numbers at this font size and above are laid out a digit to a piece.
    static constexpr int kDigitsApartFrom = 10;

    static std::vector<TextPiece> Lay(const std::vector<ui::TextRun>& runs, int pixelSize,
                                      const Vec2& box, ui::TextAlignment alignment,
                                      TextMetrics& metrics);
};

}  // namespace engine::render
