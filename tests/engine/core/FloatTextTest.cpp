/*
 * Checks that engine::FloatText gives the shortest text from which strtof reads back the same
 * float.
 */
#include "engine/core/FloatText.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(FloatTextTest, TheShortestTextThatReadsBackAsTheSameFloat) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0"},       {120.0f, "120"}, {12.5f, "12.5"},       {0.1f, "0.1"},
        {-2.25f, "-2.25"}, {1.5f, "1.5"},   {100000.0f, "100000"}, {0.001f, "0.001"},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(engine::FloatText(entry.value), entry.text) << entry.value;
    }
    // These are checked by reading them back, with a limit on length; 16777217.0f is itself stored
    // as 16777216, since a float holds 24 significant bits.
    for (const float value : {1e-7f, 3.4e38f, 16777217.0f, 1.0f / 3.0f}) {
        const std::string text = engine::FloatText(value);
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
        EXPECT_LE(text.size(), 16u) << text;
    }
}

}  // namespace
