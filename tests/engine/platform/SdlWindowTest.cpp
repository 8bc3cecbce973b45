/*
 * Checks two static conversions from window input to the engine's terms: window points with y down
 * become pixel centres with y up, and key names become lower case. No window is opened.
 */
#include "engine/platform/SdlWindow.h"

#include <gtest/gtest.h>

namespace {

using engine::SdlWindow;
using engine::Vec2;

TEST(SdlWindowTest, WindowPointsBecomeScreenPixelsWithYUp) {
    struct Case {
        Vec2 window;
        Vec2 windowSize;
        Vec2 pixelSize;
        Vec2 screen;
    };
    // Half a point is added to reach the centre, then the scale is applied, then y is flipped. At
    // two pixels a point, 135 becomes 135.5 * 2 = 271 and 240 becomes 960 - 240.5 * 2 = 479.
    const Case cases[] = {
        {{0, 0}, {540, 960}, {540, 960}, {0.5f, 959.5f}},      // top left
        {{539, 959}, {540, 960}, {540, 960}, {539.5f, 0.5f}},  // bottom right
        {{270, 480}, {540, 960}, {540, 960}, {270.5f, 479.5f}},
        // A high-density screen: a point covers two pixels each way.
        {{0, 0}, {270, 480}, {540, 960}, {1, 959}},
        {{135, 240}, {270, 480}, {540, 960}, {271, 479}},
    };
    for (const Case& each : cases) {
        const Vec2 screen = SdlWindow::WindowToScreen(each.window, each.windowSize, each.pixelSize);
        EXPECT_FLOAT_EQ(screen.x, each.screen.x);
        EXPECT_FLOAT_EQ(screen.y, each.screen.y);
    }
    // A window shrunk to nothing maps without dividing by zero.
    const Vec2 tiny = SdlWindow::WindowToScreen({0, 0}, {0, 0}, {1, 1});
    EXPECT_TRUE(std::isfinite(tiny.x) && std::isfinite(tiny.y));
}

TEST(SdlWindowTest, KeysGetTheInputsLowerCaseNames) {
    EXPECT_EQ(SdlWindow::KeyName("Space"), "space");
    EXPECT_EQ(SdlWindow::KeyName("A"), "a");
    EXPECT_EQ(SdlWindow::KeyName("Escape"), "escape");
    EXPECT_EQ(SdlWindow::KeyName("Left Shift"), "left shift");
    EXPECT_EQ(SdlWindow::KeyName(""), "");
}

}  // namespace
