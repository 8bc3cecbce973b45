/*
 * Drives the main loop with a callback that records each frame's elapsed seconds and ends the loop
 * at the third, on platforms where Run returns to its caller.
 */
#include "engine/platform/MainLoop.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(MainLoopTest, FramesRunUntilOneAnswersFalseWithTheirElapsedSeconds) {
    if (!engine::MainLoop::ReturnsWhenDone()) {
        GTEST_SKIP() << "the browser calls the frames after this test has returned";
    }
    std::vector<double> seconds;
    engine::MainLoop::Run(
        [&seconds](double elapsed) {
            seconds.push_back(elapsed);
            // Sizes 1 and 2 answer true and 3 answers false, so the third frame is the last.
            return seconds.size() < 3;
        },
        0.001);
    ASSERT_EQ(seconds.size(), 3u);
    EXPECT_EQ(seconds[0], 0.0) << "the first frame has no previous one";
    EXPECT_GE(seconds[1], 0.001) << "frames are paced when nothing else paces them";
    EXPECT_GE(seconds[2], 0.001);
}

}  // namespace
