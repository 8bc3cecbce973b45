#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/platform/SdlWindow.h"

namespace bench {

/// A game window on SDL's in-memory display: the window's whole drawing path (the frame drawn
/// in memory, sent with one texture update, presented) with no display server to wait for.
class BenchWindow {
  public:
    explicit BenchWindow(const engine::Vec2Int& size) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        window_ = engine::SdlWindow::Open("bench", size, error);
    }

    /// Null when no window could be opened.
    engine::SdlWindow* Get() { return window_.get(); }

  private:
    std::unique_ptr<engine::SdlWindow> window_;
};

}  // namespace bench
