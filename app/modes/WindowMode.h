#pragma once

#include "app/modes/CommandLine.h"

namespace app {

/// The game in a window: a portrait window (resizable) with the mouse or first finger as the
/// pointer and the keyboard's keys, sound and haptics on their devices, the loop run on the
/// wall clock and the frame rate shown in a corner with --fps. Closing the window ends the run
/// with the settings flushed.
class WindowMode {
  public:
    /// Longest frame time the loop is fed, in seconds: after a stall (a dragged window, a
    /// debugger) the game takes one long step instead of leaping ahead.
    static constexpr float kMaxFrameTime = 0.25f;

    explicit WindowMode(const CommandLine& options) : options_(options) {}

    /// Runs until the window is closed. Answers the process's exit status: 0 after a clean
    /// close, 1 (with a sentence on standard error) when no window can be opened.
    int Run();
    /// Paints, on the calling thread, the sprites a window of this height shows on its first
    /// board frame, as Run has them painted before that frame.
    static void PaintFirstSprites(int height);
    /// Starts painting, on a thread of its own that yields to every other (in a browser without
    /// threads, in the page's idle time between frames), the rest of the sprites such a window
    /// shows, as Run does once its first frame is shown.
    static void PaintSpritesAhead(int height);

  private:
    CommandLine options_;
};

}  // namespace app
