/*
 * Checks where TextLayout puts each piece of a text in its box. The Lay helper splits the text
 * into runs and lays them out with made-up metrics, so every expected position can be worked out
 * by hand from the number of characters. The tests cover alignment, numbers split into digits,
 * line breaks, overflow and inline sprites.
 */
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;
using engine::render::TextLayout;
using engine::render::TextPiece;
using engine::ui::TextAlignment;
using engine::ui::TextRun;

/// Every byte 10 pixels wide, images 18 pixels tall, lines 20 pixels apart (at any size).
class FixedMetrics : public engine::render::TextMetrics {
  public:
    float Width(const std::string& text, int) override { return 10.0f * text.size(); }
    float Height(int) override { return 18.0f; }
    // Differs from the image height so that the tests can tell the two apart: centring in a box
    // 100 tall gives y 40 from the line height, where the image height would give 41.
    float LineHeight(int) override { return 20.0f; }
};

// The metrics ignore the pixel size, so here it matters just to the size of sprites and to whether
// numbers are split.
std::vector<TextPiece> Lay(const std::string& text, Vec2 box, TextAlignment alignment,
                           int pixelSize = 20) {
    FixedMetrics metrics;
    return TextLayout::Lay(engine::ui::Text::SplitRuns(text), pixelSize, box, alignment, metrics);
}

TEST(TextLayoutTest, ALineSitsInItsBoxAsAligned) {
    struct Case {
        TextAlignment alignment;
        Vec2 position;
    };
    // "hello" is 50 x 20 in a 200 x 100 box.
    const Case cases[] = {
        {TextAlignment::TopLeft, {0, 0}},        {TextAlignment::Top, {75, 0}},
        {TextAlignment::TopRight, {150, 0}},     {TextAlignment::Left, {0, 40}},
        {TextAlignment::Center, {75, 40}},       {TextAlignment::Right, {150, 40}},
        {TextAlignment::BottomLeft, {0, 80}},    {TextAlignment::Bottom, {75, 80}},
        {TextAlignment::BottomRight, {150, 80}},
    };
    // The free space is 150 across and 80 down: none of it, half of it or all of it goes before
    // the text.
    for (const Case& each : cases) {
        const std::vector<TextPiece> pieces = Lay("hello", {200, 100}, each.alignment);
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_EQ(pieces[0].text, "hello");
        EXPECT_EQ(pieces[0].position, each.position) << static_cast<int>(each.alignment);
        EXPECT_EQ(pieces[0].size, Vec2(50, 18));
    }
}

/// Digits 8 pixels wide alone and 7 in a run, as a font's advances that fall between pixels.
class NarrowingMetrics : public FixedMetrics {
  public:
    float Width(const std::string& text, int) override {
        return text.size() == 1 ? 8.0f : 7.0f * text.size();
    }
};

TEST(TextLayoutTest, ANumberIsLaidADigitAtATimeWhereTheWholeNumberPutsEachDigit) {
    NarrowingMetrics metrics;
    const auto lay = [&](const std::string& text, int pixelSize) {
        return TextLayout::Lay(engine::ui::Text::SplitRuns(text), pixelSize, {100, 20},
                               TextAlignment::TopLeft, metrics);
    };
    const std::vector<TextPiece> digits = lay("907", 20);
    ASSERT_EQ(digits.size(), 3u);
    // Each digit starts at the width of the digits before it: "9" is 8 wide and "90" is 14. Adding
    // up single widths would put the last digit at 16.
    const std::pair<const char*, float> expected[] = {{"9", 0.0f}, {"0", 8.0f}, {"7", 14.0f}};
    for (std::size_t i = 0; i < digits.size(); ++i) {
        EXPECT_EQ(digits[i].text, expected[i].first);
        EXPECT_EQ(digits[i].position, Vec2(expected[i].second, 0));
        EXPECT_EQ(digits[i].size, Vec2(8, 18));
    }
    // A single digit stays one piece, and so does a text with a letter, a space or a sign among
    // its digits.
    for (const std::string whole : {"7", "x907", "9 07", "-12"}) {
        const std::vector<TextPiece> pieces = lay(whole, 20);
        ASSERT_EQ(pieces.size(), 1u) << whole;
        EXPECT_EQ(pieces[0].text, whole);
    }
    const int small = TextLayout::kDigitsApartFrom - 1;
    ASSERT_EQ(lay("907", small).size(), 1u) << "small sizes keep the number whole";
}

TEST(TextLayoutTest, LinesBreakBetweenWordsAtTheBoxWidthAndAtLineBreaks) {
    // "aaa bbb" is 70 wide and fits in 75. With its trailing space it would be 80, so that space
    // does not count against the width.
    std::vector<TextPiece> pieces = Lay("aaa bbb ccc", {75, 100}, TextAlignment::TopLeft);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].text, "aaa bbb");  // the space at the line's end is dropped
    EXPECT_EQ(pieces[0].position, Vec2(0, 0));
    EXPECT_EQ(pieces[1].text, "ccc");
    EXPECT_EQ(pieces[1].position, Vec2(0, 20));

    // Each line is centred by its own width: (300 - 20) / 2 = 140 and (300 - 40) / 2 = 130.
    pieces = Lay("up\ndown", {300, 100}, TextAlignment::Top);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].position, Vec2(140, 0));
    EXPECT_EQ(pieces[1].position, Vec2(130, 20));

    // Two lines centred in the box take their height together.
    pieces = Lay("one\ntwo", {100, 100}, TextAlignment::Center);
    // Two lines are 40 tall, so the first starts at (100 - 40) / 2 = 30.
    EXPECT_EQ(pieces[0].position.y, 30);
    EXPECT_EQ(pieces[1].position.y, 50);
}

TEST(TextLayoutTest, AWordWiderThanTheBoxStaysWholeAndAnEmptyBoxDoesNotWrap) {
    std::vector<TextPiece> pieces = Lay("abcdefghij", {50, 20}, TextAlignment::Center);
    ASSERT_EQ(pieces.size(), 1u);
    // The word is 100 wide in a box of 50, so it sticks out by 25 on either side.
    EXPECT_EQ(pieces[0].position.x, -25);
    // A box without width sets no limit for wrapping. The 22 characters are 220 wide, and half of
    // that lies left of the point.
    pieces = Lay("many words on one line", {0, 0}, TextAlignment::Center);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].position, Vec2(-110, -10));  // centred on the box's point
    EXPECT_TRUE(Lay("", {100, 100}, TextAlignment::Center).empty());
}

TEST(TextLayoutTest, InlineSpritesTakeAFontSizedSquareInTheLine) {
    // "x " is 20 wide, the sprite round(20 * 1.1) = 22: 42 centred in 100 starts at 29.
    const std::vector<TextPiece> pieces = Lay("x <sprite=0>", {100, 40}, TextAlignment::Center);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].text, "x ");
    // The space before the sprite is kept, as it does not end the line. The line is 20 tall in a
    // box of 40, so it starts at y 10, and the taller sprite begins 1 pixel above it.
    EXPECT_EQ(pieces[0].position, Vec2(29, 10));
    EXPECT_EQ(pieces[1].sprite, 0);
    EXPECT_EQ(pieces[1].position, Vec2(49, 9));  // centred on its line
    EXPECT_EQ(pieces[1].size, Vec2(22, 22));

    // A sprite between words is kept in its place and wraps like a word.
    const std::vector<TextPiece> wrapped =
        Lay("aaaa<sprite=1>bbbb", {70, 100}, TextAlignment::TopLeft);
    // The first word and the sprite take 40 + 22 = 62 of the 70 pixels. The second word needs 40
    // more and moves to the next line, though no space stands before it.
    ASSERT_EQ(wrapped.size(), 3u);
    EXPECT_EQ(wrapped[1].sprite, 1);
    EXPECT_EQ(wrapped[1].position, Vec2(40, -1));
    EXPECT_EQ(wrapped[2].text, "bbbb");
    EXPECT_EQ(wrapped[2].position, Vec2(0, 20));
}

}  // namespace
