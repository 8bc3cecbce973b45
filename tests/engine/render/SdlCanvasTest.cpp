#include "engine/render/SdlCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/SdlImageTarget.h"
#include "engine/render/TextLayout.h"

namespace {

using engine::render::SdlCanvas;

// A number that grows on the screen (a damage number, a panel over a character as the camera
// comes closer) is measured and drawn at every pixel size it passes.
TEST(SdlCanvasTest, FontsOfSizesNoLongerUsedAreClosedAndMeasureAlikeWhenUsedAgain) {
    engine::render::SdlImageTarget target;
    std::string error;
    SdlCanvas* canvas = target.CanvasOfSize({64, 64}, error);
    ASSERT_NE(canvas, nullptr) << error;
    const float height = canvas->Height(30);
    const float lineHeight = canvas->LineHeight(30);
    if (canvas->OpenFontCount() == 0) {
        GTEST_SKIP() << "the font is not installed";
    }
    for (int size = 8; size <= 200; ++size) {
        canvas->Height(size);
        ASSERT_LE(canvas->OpenFontCount(), SdlCanvas::kMaxOpenFonts) << size;
    }
    const engine::render::DrawList nothing;
    for (int frame = 0; frame < 1000; ++frame) {
        canvas->Draw(nothing, engine::Vec4(0, 0, 0, 1));
    }
    EXPECT_EQ(canvas->OpenFontCount(), 0u) << "no text was drawn for a while";
    EXPECT_EQ(canvas->Height(30), height);
    EXPECT_EQ(canvas->LineHeight(30), lineHeight);
    EXPECT_EQ(canvas->OpenFontCount(), 0u) << "a size's measures are kept once known";
    EXPECT_GT(canvas->Width("Level 10", 30), 0.0f);
    EXPECT_EQ(canvas->OpenFontCount(), 1u) << "text not measured before opens the size again";
}

// A large panel text over a character that the camera comes closer to is drawn at a new size
// every frame; the images of the frames before are not all kept.
TEST(SdlCanvasTest, TextImagesOfEarlierFramesAreFreedOnceTheyHoldTooManyBytes) {
    engine::render::SdlImageTarget target;
    std::string error;
    SdlCanvas* canvas = target.CanvasOfSize({64, 64}, error);
    ASSERT_NE(canvas, nullptr) << error;
    canvas->Height(30);
    if (canvas->OpenFontCount() == 0) {
        GTEST_SKIP() << "the font is not installed";
    }
    std::size_t largest = 0;
    for (int frame = 0; frame < 100; ++frame) {
        engine::render::DrawList list;
        list.Texture({engine::render::DrawTexture::Kind::Text, "2663 x 823", 150 + frame});
        list.Texture({engine::render::DrawTexture::Kind::Text, "Level 8", 40});
        canvas->Draw(list, engine::Vec4(0, 0, 0, 1));
        largest = std::max(largest, canvas->TextImageBytes());
    }
    EXPECT_GT(largest, SdlCanvas::kMaxTextImageBytes / 2) << "the images were large enough";
    EXPECT_LE(largest, SdlCanvas::kMaxTextImageBytes);
}

/// The pixels of a text drawn at a point at its own size, the whole text as one image or each
/// character as its own image where the whole text would put it (the width of the characters
/// before it).
engine::render::PixelImage DrawnText(const std::string& text, int pixelSize, bool byCharacter) {
    engine::render::SdlImageTarget target;
    std::string error;
    SdlCanvas* canvas = target.CanvasOfSize({8 * pixelSize, 2 * pixelSize}, error);
    EXPECT_NE(canvas, nullptr) << error;
    if (canvas == nullptr) {
        return {};
    }
    engine::render::DrawList list;
    const float height = canvas->Height(pixelSize);
    auto place = [&](const std::string& piece, float x) {
        const float width = canvas->Width(piece, pixelSize);
        const int texture =
            list.Texture({engine::render::DrawTexture::Kind::Text, piece, pixelSize});
        const engine::Vec2 a(x + 3, 5);
        const engine::Vec2 b(x + 3 + width, 5 + height);
        list.AddQuad(engine::render::DrawList::Layer::Screen,
                     {a, engine::Vec2(b.x, a.y), b, engine::Vec2(a.x, b.y)}, engine::Vec4(1),
                     texture, 0.0f);
    };
    for (std::size_t i = 0; i < text.size(); i += byCharacter ? 1 : text.size()) {
        const float before = i == 0 ? 0.0f : canvas->Width(text.substr(0, i), pixelSize);
        place(byCharacter ? text.substr(i, 1) : text, before);
    }
    canvas->Draw(list, engine::Vec4(0, 0, 0, 1));
    return target.Read();
}

// Numbers are laid out a digit at a time so that a changing number reuses its digits' images;
// that holds only while the digits drawn side by side are the number drawn whole.
TEST(SdlCanvasTest, ANumberDrawnADigitAtATimeIsTheNumberDrawnWhole) {
    engine::render::SdlImageTarget probe;
    std::string error;
    SdlCanvas* canvas = probe.CanvasOfSize({8, 8}, error);
    ASSERT_NE(canvas, nullptr) << error;
    canvas->Height(30);
    if (canvas->OpenFontCount() == 0) {
        GTEST_SKIP() << "the font is not installed";
    }
    for (int size = engine::render::TextLayout::kDigitsApartFrom; size <= 256; size += 7) {
        const engine::render::PixelImage whole = DrawnText("1234567890", size, false);
        const engine::render::PixelImage digits = DrawnText("1234567890", size, true);
        ASSERT_EQ(whole.rgba.size(), digits.rgba.size());
        EXPECT_TRUE(whole.rgba == digits.rgba) << "at " << size << " pixels";
    }
}

}  // namespace
