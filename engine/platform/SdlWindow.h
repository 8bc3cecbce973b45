#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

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
    /// Shows a frame drawn in memory: 32-bit ARGB pixels (alpha ignored), rows pitch bytes
    /// apart, sent to the display with one texture update. Answers false (showing nothing)
    /// when the renderer cannot take it.
    bool ShowFrame(const void* pixels, int pitch, const Vec2Int& size);
    /// Lends the window's own frame pixels to draw the next frame right into them, with no
    /// copy on the way: 32-bit ARGB (alpha ignored), size pixels, rows pitch bytes apart, kept
    /// from frame to frame where the renderer allows. With SDL's software renderer they are the
    /// display's own pixels (what that renderer draws into), else a streaming texture's. Null
    /// when the renderer cannot lend them as plain memory; otherwise EndFrame must follow
    /// before anything else is shown.
    void* BeginFrame(const Vec2Int& size, int& pitch);
    /// Gives back the pixels BeginFrame lent, and shows them when asked to.
    void EndFrame(bool show);
    /// Shows what was drawn through Renderer() since the last frame.
    void Present();
    /// Makes what ShowFrame needs for frames of this size ahead of the first one.
    bool PrepareFrame(const Vec2Int& size);
    /// What the window shows: red, green, blue and alpha bytes, rows from the top, PixelSize
    /// wide; empty when the renderer cannot read it back.
    std::vector<std::uint8_t> ReadShown() const;
    /// The shortest time between two frames: one refresh of the display the window is on, or
    /// a 60th of a second where the display does not say. A window whose renderer waits for
    /// the vertical sync is paced by the display as well.
    double FrameSeconds() const;

    /// A point in window coordinates (points, origin top left, y down) in the game's screen
    /// space, for a window of windowSize points drawn at pixelSize pixels.
    static Vec2 WindowToScreen(const Vec2& window, const Vec2& windowSize, const Vec2& pixelSize);
    /// The input's name of a key from SDL's name of it.
    static std::string KeyName(const std::string& sdlName);

  private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer);
    Vec2 WindowSize() const;
    /// The display's pixels the software renderer draws into, when they are size pixels of
    /// ARGB's layout in plain memory; null otherwise.
    SDL_Surface* DisplaySurface(const Vec2Int& size) const;
    /// Writes every pixel of new display pixels once, so that the memory behind them (shared
    /// with the display server) is given to the game now rather than page by page as the
    /// first frame on them draws: some 2,000 page faults for a full phone screen.
    void FaultIn(SDL_Surface& display);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* frame_ = nullptr;  ///< Takes the frames of ShowFrame; remade at a new size.
    Vec2Int frameSize_{0, 0};
    bool locksPlainMemory_;            ///< Whether BeginFrame may lend the frame texture's pixels.
    bool software_;                    ///< Whether the renderer is SDL's software one.
    bool lentDisplay_ = false;         ///< Whether BeginFrame lent the display's pixels.
    const void* faultedIn_ = nullptr;  ///< The display pixels FaultIn last wrote.
    long long finger_ = -1;            ///< The touch that drives the pointer, or -1.
};

}  // namespace engine
