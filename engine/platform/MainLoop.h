#pragma once

#include <functional>

namespace engine {

/// Runs a window's frames. On the desktop it is a loop on the calling thread; in a browser the
/// page's animation frames call the frame function, because the page must get control back
/// between frames to draw and to deliver input.
class MainLoop {
  public:
    /// Called once a frame with the seconds since the previous call (0 the first time);
    /// answers false to end the loop.
    using Frame = std::function<bool(double seconds)>;

    /// Calls frame until it answers false; where the display does not pace them, frames start
    /// on a beat of minFrameSeconds (a frame that wakes late does not delay the ones after). On the
    /// desktop it returns when the loop has ended; in a browser it returns at once, and frame, with
    /// all it owns, lives until the loop ends.
    static void Run(Frame frame, double minFrameSeconds);
    /// Whether Run returns only once the loop has ended (the desktop) rather than at once.
    static bool ReturnsWhenDone();
};

}  // namespace engine
