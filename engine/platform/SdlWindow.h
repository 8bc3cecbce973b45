#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class Services;

/// A resizable window with an SDL renderer (hardware where there is one) that takes the
/// player's mouse, touch and keys. Mouse and the first finger are the pointer, in the game's
/// screen space (pixels, origin bottom left, y up); keys go to the input by lower-case name
/// ("space", "a", "left shift", ...).
class SdlWindow {
  public:
    /// Opens a window; null with a sentence when there is no display to open it on.
    static std::unique_ptr<SdlWindow> Open(const std::string& title, const Vec2Int& size,
                                           std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }
    /// Size of the drawing surface in pixels (may differ from the window's size in points on
    /// high-density screens).
    Vec2Int PixelSize() const;

    /// Hands the events that came since the last call to the services' input and keeps their
    /// screen size up to date. Answers false once the window was closed.
    bool PumpEvents(Services& services);
    /// Shows what was drawn.
    void Present();

    /// A point in window coordinates (points, origin top left, y down) in the game's screen
    /// space, for a window of windowSize points drawn at pixelSize pixels.
    static Vec2 WindowToScreen(const Vec2& window, const Vec2& windowSize, const Vec2& pixelSize);
    /// The input's name of a key from SDL's name of it.
    static std::string KeyName(const std::string& sdlName);

  private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
    Vec2 WindowSize() const;

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    long long finger_ = -1;  ///< The touch that drives the pointer, or -1.
};

}  // namespace engine
