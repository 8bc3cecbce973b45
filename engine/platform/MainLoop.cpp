#include "engine/platform/MainLoop.h"

#include "engine/platform/IdleWork.h"

#include <chrono>
#include <memory>
#include <thread>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

/// The frame function with the time of its previous call.
struct PacedFrame {
    MainLoop::Frame frame;
    Clock::time_point last = Clock::now();
    bool first = true;

    bool operator()() {
        const Clock::time_point now = Clock::now();
        // The first call reports 0, so the time between construction and the first frame is not
        // counted.
        const double seconds = first ? 0.0 : std::chrono::duration<double>(now - last).count();
        first = false;
        last = now;
        return frame(seconds);
    }
};

#ifdef __EMSCRIPTEN__

/// The browser's running loop, while there is one.
PacedFrame* browserLoop = nullptr;

void BrowserFrame(void* data) {
    auto* paced = static_cast<PacedFrame*>(data);
    const Clock::time_point start = Clock::now();
    if (!(*paced)()) {
        emscripten_cancel_main_loop();
        browserLoop = nullptr;
        delete paced;
        return;
    }
    IdleWork::AfterFrame(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
}

void RunFrames(PacedFrame paced, double /*minFrameSeconds*/) {
    // The browser paces the frames (0: at its display's rate); the call returns at once.
    browserLoop = new PacedFrame(std::move(paced));
    emscripten_set_main_loop_arg(BrowserFrame, browserLoop, 0, false);
}

constexpr bool kReturnsWhenDone = false;

#else

void RunFrames(PacedFrame paced, double minFrameSeconds) {
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(minFrameSeconds));
    // Frames start on a fixed beat, so that a sleep's lateness does not add up frame by frame;
    // after a slow frame the beat starts again rather than rushing frames to catch up.
    Clock::time_point next = Clock::now();
    for (;;) {
        if (!paced()) {
            return;
        }
        next += period;
        const Clock::time_point now = Clock::now();
        if (next < now) {
            next = now;
        } else {
            std::this_thread::sleep_until(next);
        }
    }
}

constexpr bool kReturnsWhenDone = true;

#endif

}  // namespace

void MainLoop::Run(Frame frame, double minFrameSeconds) {
    RunFrames(PacedFrame{std::move(frame)}, minFrameSeconds);
}

bool MainLoop::ReturnsWhenDone() {
    return kReturnsWhenDone;
}

}  // namespace engine

#ifdef __EMSCRIPTEN__
/// The page calls this when it shows a hidden page again: the time it spent hidden is no frame
/// time, so the next frame starts afresh instead of stepping the game over the gap.
extern "C" EMSCRIPTEN_KEEPALIVE void mergelings_frames_resumed() {
    if (engine::browserLoop != nullptr) {
        engine::browserLoop->first = true;
    }
}
#endif
