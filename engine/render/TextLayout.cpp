/*
 * Breaks text runs into lines inside a box and turns them into positioned pieces of characters and
 * sprites. Lay drives it: Tokenize cuts the runs into words, sprites and breaks, LineBuilder
 * gathers these into lines one at a time, and Joined merges the words again so that a line needs
 * few images. Lay then measures the joined lines, aligns them by AlignmentShare and places each
 * piece, with AddCharacters splitting numbers into digits. Lines are broken on the widths of
 * single words but aligned on the widths of the joined text.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace engine::render {
namespace {

using ui::TextAlignment;

/// A word with the spaces after it, an inline sprite, or a line break.
struct Token {
    std::string text;
    int sprite = -1;
    bool lineBreak = false;
};

// Words end at the end of their run, so text that continues in the next run becomes a new token
// and a line may break between the two. Carriage returns are dropped, which makes "\r\n" count as
// one break.
std::vector<Token> Tokenize(const std::vector<ui::TextRun>& runs) {
    std::vector<Token> tokens;
    for (const ui::TextRun& run : runs) {
        if (run.sprite >= 0) {
            tokens.push_back(Token{"", run.sprite, false});
            continue;
        }
        std::string word;
        for (std::size_t i = 0; i < run.text.size(); ++i) {
            const char c = run.text[i];
            if (c == '\n') {
                if (!word.empty()) {
                    tokens.push_back(Token{word});
                    word.clear();
                }
                tokens.push_back(Token{"", -1, true});
            } else if (c != '\r') {
                word += c;
                // A word closes at the last of its spaces: "a  b" gives "a  " and "b". Leading
                // spaces form a token of their own.
                const bool wordEnds =
                    c == ' ' && (i + 1 == run.text.size() || run.text[i + 1] != ' ');
                if (wordEnds) {
                    tokens.push_back(Token{word});
                    word.clear();
                }
            }
        }
        if (!word.empty()) {
            tokens.push_back(Token{word});
        }
    }
    return tokens;
}

// A single digit is left out, since splitting it would give the same one piece.
bool IsNumber(const std::string& text) {
    return text.size() > 1 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// A piece of characters. A number is laid a digit at a time: numbers over characters and
/// rising from hits change with every hit and grow through many sizes, and as whole pieces each
/// change would be a new image to make. Each digit goes where the font puts it in the whole
/// number (the width of the digits before it), and the font's digits do not overlap there, so
/// the digits' images side by side are the number's; below kDigitsApartFrom pixels hinting
/// moves them.
void AddCharacters(const std::string& text, const Vec2& position, float width, float height,
                   int pixelSize, TextMetrics& metrics, std::vector<TextPiece>& pieces) {
    if (pixelSize < TextLayout::kDigitsApartFrom || !IsNumber(text)) {
        pieces.push_back(TextPiece{text, -1, position, Vec2(width, height)});
        return;
    }
    // For "125" the digits start at 0, at the width of "1" and at the width of "12".
    for (std::size_t i = 0; i < text.size(); ++i) {
        const float before = i == 0 ? 0.0f : metrics.Width(text.substr(0, i), pixelSize);
        std::string digit(1, text[i]);
        const float advance = metrics.Width(digit, pixelSize);
        pieces.push_back(TextPiece{std::move(digit), -1, Vec2(position.x + before, position.y),
                                   Vec2(advance, height)});
    }
}

// Text made of spaces alone becomes empty, which Lay then skips.
std::string TrimEnd(const std::string& text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

/// Horizontal and vertical share of the free space put before the text: 0, 0.5 or 1.
Vec2 AlignmentShare(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::TopLeft:
            return {0.0f, 0.0f};
        case TextAlignment::Top:
            return {0.5f, 0.0f};
        case TextAlignment::TopRight:
            return {1.0f, 0.0f};
        case TextAlignment::Left:
            return {0.0f, 0.5f};
        case TextAlignment::Center:
            return {0.5f, 0.5f};
        case TextAlignment::Right:
            return {1.0f, 0.5f};
        case TextAlignment::BottomLeft:
            return {0.0f, 1.0f};
        case TextAlignment::Bottom:
            return {0.5f, 1.0f};
        case TextAlignment::BottomRight:
            break;
    }
    return {1.0f, 1.0f};
}

// Fills lines greedily: each token goes on the last line or opens a new one, and earlier lines are
// not touched again. There is a line from the start, so lines_.back() is valid and empty text
// still counts as one line.
class LineBuilder {
  public:
    LineBuilder(int pixelSize, float maxWidth, TextMetrics& metrics)
        : pixelSize_(pixelSize), maxWidth_(maxWidth), metrics_(metrics) {
        lines_.emplace_back();
    }

    void Add(const Token& token) {
        if (token.lineBreak) {
            lines_.emplace_back();
            return;
        }
        std::vector<Token>& line = lines_.back();
        // Measured without its trailing spaces, which may hang over the edge: with 100 pixels of
        // room and 60 taken, a word of 40 fits even if its space makes it 45.
        const float width = WidthOf(token, true);
        // An empty line takes any token, which keeps a too wide word whole instead of leaving
        // blank lines before it. A width of zero or less turns wrapping off, and the half pixel
        // absorbs rounding in the summed widths.
        if (!line.empty() && maxWidth_ > 0.0f && LineWidth(line) + width > maxWidth_ + 0.5f) {
            lines_.emplace_back();
        }
        // Fetched afresh, because adding a line may have moved the vector's contents and left the
        // reference above dangling.
        lines_.back().push_back(token);
    }

    /// Lines with neighbouring words joined into one piece of text each.
    std::vector<std::vector<Token>> Joined() const {
        std::vector<std::vector<Token>> joined;
        for (const std::vector<Token>& line : lines_) {
            std::vector<Token> pieces;
            for (const Token& token : line) {
                if (token.sprite < 0 && !pieces.empty() && pieces.back().sprite < 0) {
                    pieces.back().text += token.text;
                } else {
                    pieces.push_back(token);
                }
            }
            // Spaces at the end of a line would shift centred and right-aligned text to the left.
            // Spaces before a sprite stay, as they separate it from the word.
            if (!pieces.empty() && pieces.back().sprite < 0) {
                pieces.back().text = TrimEnd(pieces.back().text);
            }
            joined.push_back(std::move(pieces));
        }
        return joined;
    }

    float WidthOf(const Token& token, bool trimmed) const {
        if (token.sprite >= 0) {
            return SpriteSide();
        }
        return metrics_.Width(trimmed ? TrimEnd(token.text) : token.text, pixelSize_);
    }
    float SpriteSide() const { return std::round(pixelSize_ * TextLayout::kSpriteScale); }

  private:
    float LineWidth(const std::vector<Token>& line) const {
        float width = 0.0f;
        for (const Token& token : line) {
            width += WidthOf(token, false);
        }
        return width;
    }

    int pixelSize_;
    float maxWidth_;
    TextMetrics& metrics_;
    std::vector<std::vector<Token>> lines_;
};

}  // namespace

std::vector<TextPiece> TextLayout::Lay(const std::vector<ui::TextRun>& runs, int pixelSize,
                                       const Vec2& box, TextAlignment alignment,
                                       TextMetrics& metrics) {
    LineBuilder builder(pixelSize, box.x, metrics);
    for (const Token& token : Tokenize(runs)) {
        builder.Add(token);
    }
    const std::vector<std::vector<Token>> lines = builder.Joined();
    const float lineHeight = metrics.LineHeight(pixelSize);
    const Vec2 share = AlignmentShare(alignment);
    // Negative when the lines are taller than the box, so centred text runs over equally above and
    // below. Two lines of 20 centred in a height of 100 start at 30.
    const float top = (box.y - lineHeight * static_cast<float>(lines.size())) * share.y;
    std::vector<TextPiece> pieces;
    for (std::size_t row = 0; row < lines.size(); ++row) {
        float lineWidth = 0.0f;
        for (const Token& token : lines[row]) {
            lineWidth += builder.WidthOf(token, false);
        }
        // The start of the line is rounded to a whole pixel; later pieces add their unrounded
        // widths to it, so rounding errors do not build up along the line.
        float x = std::round((box.x - lineWidth) * share.x);
        const float y = std::round(top + lineHeight * static_cast<float>(row));
        for (const Token& token : lines[row]) {
            const float width = builder.WidthOf(token, false);
            if (token.sprite >= 0) {
                const float side = builder.SpriteSide();
                pieces.push_back(TextPiece{"", token.sprite,
                                           Vec2(x, y + std::round((lineHeight - side) * 0.5f)),
                                           Vec2(side)});
            } else if (!token.text.empty()) {
                AddCharacters(token.text, Vec2(x, y), width, metrics.Height(pixelSize), pixelSize,
                              metrics, pieces);
            }
            x += width;
        }
    }
    return pieces;
}

}  // namespace engine::render
