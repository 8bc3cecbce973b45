#include "engine/render/SdlCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/SdlImageTarget.h"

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

}  // namespace
