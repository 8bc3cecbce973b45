#pragma once

#include <functional>

namespace engine {

/// Work done a step at a time on the main thread where there is no other thread to do it on (a
/// browser without threads): a step after each frame, told how much of the frame's display
/// interval the frame left, so that a long piece can wait for a shorter frame. A browser's own
/// idle callbacks do not serve: a page whose frames wait on the GPU gets no idle time at all.
class IdleWork {
  public:
    /// Called after a frame with the milliseconds left of its display interval (0 when the frame
    /// took all of it); answers whether more steps remain.
    using Step = std::function<bool(double millisecondsLeft)>;

    /// Whether this platform runs steps (a browser) or has threads instead.
    static bool Available();
    /// Runs step after the frames until it answers false; replaces work started before. Does
    /// nothing where steps are not available.
    static void Start(Step step);
    /// Runs the waiting step, if any, after a frame whose own work took this long: the main
    /// loop calls it.
    static void AfterFrame(double frameMilliseconds);
};

}  // namespace engine
