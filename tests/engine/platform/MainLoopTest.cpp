#include "engine/platform/MainLoop.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(MainLoopTest, FramesRunUntilOneAnswersFalseWithTheirElapsedSeconds) {
    if (!engine::MainLoop::ReturnsWhenDone()) {
        GTEST_SKIP() << "the browser calls the frames after this test has returned";
    }
    constexpr double kPeriod = 0.002;
    constexpr std::size_t kFrames = 6;
    std::vector<double> seconds;
    engine::MainLoop::Run(
        [&seconds](double elapsed) {
            seconds.push_back(elapsed);
            return seconds.size() < kFrames;
        },
        kPeriod);
    ASSERT_EQ(seconds.size(), kFrames);
    EXPECT_EQ(seconds[0], 0.0) << "the first frame has no previous one";
    // Frames keep a beat when nothing else paces them: the n-th comes no sooner than n periods
    // after the first (a late wake-up is not added to every frame after it).
    double since = 0.0;
    for (std::size_t frame = 1; frame < kFrames; ++frame) {
        since += seconds[frame];
        EXPECT_GE(since, static_cast<double>(frame) * kPeriod - 1e-4) << frame;
    }
}

}  // namespace
