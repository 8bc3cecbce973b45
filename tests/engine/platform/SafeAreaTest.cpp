/*
 * Runs a table of screen insets through the free setter function and checks the rectangle that
 * SafeArea::RectOf derives from them. The setter and RectOf meet in state shared by the whole
 * process, so the fixture resets it after each case.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/platform/SafeArea.h"

namespace {

using engine::SafeArea;
using engine::Vec2;

struct SafeCase {
    const char* name;
    SafeArea::Insets insets;
    Vec2 min;
    Vec2 size;
};

class SafeAreaTest : public ::testing::TestWithParam<SafeCase> {
  protected:
    void TearDown() override { SafeArea::SetInsets({}); }
};

TEST_P(SafeAreaTest, TheSafeRectangleOfA390By844Screen) {
    const SafeCase& c = GetParam();
    mergelings_set_safe_area(c.insets.left, c.insets.top, c.insets.right, c.insets.bottom);
    Vec2 min;
    Vec2 size;
    // Insets are named by edge, while min counts from the bottom left. With top 47 and bottom 34,
    // min.y is 34 and the height 844 - 47 - 34 = 763.
    SafeArea::RectOf(Vec2(390, 844), min, size);
    EXPECT_FLOAT_EQ(min.x, c.min.x);
    EXPECT_FLOAT_EQ(min.y, c.min.y);
    EXPECT_FLOAT_EQ(size.x, c.size.x);
    EXPECT_FLOAT_EQ(size.y, c.size.y);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Table, SafeAreaTest,
    ::testing::Values(SafeCase{"None", {}, {0, 0}, {390, 844}},
                      SafeCase{"NotchAndHomeBar", {0, 47, 0, 34}, {0, 34}, {390, 763}},
                      SafeCase{"Landscape", {44, 0, 44, 21}, {44, 21}, {302, 823}},
                      SafeCase{"NegativeAndNaNReadAsNone", {-5, kNaN, -1, -8}, {0, 0}, {390, 844}},
                      // Hostile insets larger than the screen still leave a pixel of it.
                      SafeCase{"LargerThanTheScreen", {390, 0, 390, 0}, {194.5f, 0}, {1, 844}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
