#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine::ui {

/// Where text sits in its rectangle.
enum class TextAlignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

/// One piece of a text as drawn: a run of characters, or one inline sprite.
struct TextRun {
    std::string text;  ///< Characters of the run; empty for a sprite.
    int sprite = -1;   ///< Index into the inline sprites (Sprites.h), or -1 for characters.

    bool operator==(const TextRun&) const = default;
};

/// A text element. Its content may hold inline sprite tags, "<sprite=0>" (or
/// "<sprite index=0>"), drawn as the inline sprite of that index in the line of text; any other
/// markup is shown as it stands.
///
/// Texts do not take pointer presses unless asked to: a label on a button must not swallow the
/// button's press.
class Text : public Graphic {
  public:
    static constexpr float kDefaultFontSize = 36.0f;
    static constexpr int kMaxSpriteIndex = 999;

    Text() : Graphic(false) {}

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    /// Font size in canvas units. [Limit: > 0]
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);
    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
    /// Whether the text is drawn smaller than its font size when a line would run past its
    /// rectangle's width: for figures that can grow without bound, such as an army's health.
    bool ShrinksToFit() const { return shrinksToFit_; }
    void SetShrinksToFit(bool shrinks) { shrinksToFit_ = shrinks; }

    /// The content cut into character runs and inline sprites, in reading order.
    std::vector<TextRun> Runs() const;
    /// The content with the sprite tags taken out.
    std::string PlainText() const;

    /// Splits any text into runs; exposed for the renderer's other text kinds.
    static std::vector<TextRun> SplitRuns(const std::string& text);

  private:
    std::string text_;
    float fontSize_ = kDefaultFontSize;
    TextAlignment alignment_ = TextAlignment::Center;
    bool shrinksToFit_ = false;
};

}  // namespace engine::ui
