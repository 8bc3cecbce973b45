#pragma once

#include <functional>
#include <string>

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
    /// Runs step after the frames until it answers false; replaces the owner's work started
    /// before. Each owner's work is stepped in the order first started, each told what the
    /// steps before it left. Does nothing where steps are not available.
    static void Start(const std::string& owner, Step step);
    /// Whether the owner's work still has steps to run.
    static bool Waiting(const std::string& owner);
    /// Runs the waiting steps after a frame whose own work took this long: the main loop calls
    /// it.
    static void AfterFrame(double frameMilliseconds);
};

}  // namespace engine
