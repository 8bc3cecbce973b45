#include "engine/platform/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/platform/Services.h"

namespace engine {
namespace {

/// SDL falls back to drivers that show nothing when there is no display; they count as a
/// display only when asked for by name (SDL_VIDEODRIVER), as tests may.
bool IsInvisibleFallback() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) {
        return true;
    }
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy") {
        return false;
    }
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked == nullptr || name != asked;
}

/// Whether the machine has a graphics device to draw with. Without one, OpenGL falls back to a
/// software rasteriser that loads some 90 MB of driver and shader compiler into the game and
/// draws on the processor all the same; SDL's own software renderer draws the game's frames
/// at a third of that memory and no slower.
bool HasGraphicsDevice() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().rfind("renderD", 0) == 0) {
            return true;
        }
    }
    return false;
#else
    return true;  // elsewhere the platform's own drivers decide
#endif
}

/// The window's renderer: the graphics device's where there is one, else SDL's software one.
/// A renderer named in SDL_RENDER_DRIVER still wins over both.
SDL_Renderer* CreateRenderer(SDL_Window* window) {
    if (!HasGraphicsDevice()) {
        // The frame's pixels then go to the display as they are, not through an OpenGL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)) {
            return renderer;
        }
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    return renderer != nullptr ? renderer : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

/// Whether a renderer's streaming textures lock as plain memory that is read as fast as it is
/// written (blending reads what the frame drew): SDL's software and OpenGL renderers keep them
/// so. Other renderers may map memory meant for writing only.
std::string RendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) {
        return "";
    }
    return info.name;
}

bool LocksPlainMemory(SDL_Renderer* renderer) {
    const std::string name = RendererName(renderer);
    return name == "software" || name == "opengl" || name == "opengles2";
}

std::string SdlError() {
    const char* text = SDL_GetError();
    return text != nullptr && *text != '\0' ? text : "no reason given";
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The session bus library that SDL's video start connects with keeps global caches until its
// own shutdown, which SDL leaves to the program and nothing here needs: not the game's leaks.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, const Vec2Int& size,
                                           std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = "No display is available (" + SdlError() + ").";
        return nullptr;
    }
    if (IsInvisibleFallback()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        error = "No display is available (no X11 or Wayland display is set).";
        return nullptr;
    }
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                         size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        error = "The window cannot be opened (" + SdlError() + ").";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_Renderer* renderer = CreateRenderer(window);
    if (renderer == nullptr) {
        error = "The window has no renderer (" + SdlError() + ").";
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer));
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window),
      renderer_(renderer),
      locksPlainMemory_(LocksPlainMemory(renderer)),
      software_(RendererName(renderer) == "software") {}

SdlWindow::~SdlWindow() {
    if (frame_ != nullptr) {
        SDL_DestroyTexture(frame_);
    }
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last one out lets SDL free what it keeps for every subsystem (hints, its connection
    // to the session bus), which no subsystem's own quit frees.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
        SDL_Quit();
    }
}

Vec2Int SdlWindow::PixelSize() const {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) {
        SDL_GetWindowSize(window_, &width, &height);
    }
    return Vec2Int(std::max(width, 1), std::max(height, 1));
}

Vec2 SdlWindow::WindowSize() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return Vec2(std::max(width, 1), std::max(height, 1));
}

Vec2 SdlWindow::WindowToScreen(const Vec2& window, const Vec2& windowSize, const Vec2& pixelSize) {
    const Vec2 scale = pixelSize / glm::max(windowSize, Vec2(1.0f));
    // The centre of the pixel under the point, with y turned to point up.
    const Vec2 pixels = (window + 0.5f) * scale;
    return Vec2(pixels.x, pixelSize.y - pixels.y);
}

std::string SdlWindow::KeyName(const std::string& sdlName) {
    std::string name = sdlName;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

bool SdlWindow::PumpEvents(Services& services) {
    Input& input = services.Input();
    const Vec2 windowSize = WindowSize();
    const Vec2 pixelSize(PixelSize());
    auto fromWindow = [&](int x, int y) {
        return WindowToScreen(Vec2(x, y), windowSize, pixelSize);
    };
    auto fromTouch = [&](float x, float y) {
        return Vec2(x * pixelSize.x, (1.0f - y) * pixelSize.y);
    };
    using Action = Input::PointerAction;
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                open = open && event.window.event != SDL_WINDOWEVENT_CLOSE;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches come as finger events; SDL's mouse copies of them are left out.
                if (event.button.which != SDL_TOUCH_MOUSEID &&
                    event.button.button == SDL_BUTTON_LEFT) {
                    input.QueuePointer(
                        event.type == SDL_MOUSEBUTTONDOWN ? Action::Down : Action::Up,
                        fromWindow(event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID) {
                    input.QueuePointer(Action::Move, fromWindow(event.motion.x, event.motion.y));
                }
                break;
            case SDL_FINGERDOWN:
                if (finger_ < 0) {
                    finger_ = static_cast<long long>(event.tfinger.fingerId);
                    input.QueuePointer(Action::Down, fromTouch(event.tfinger.x, event.tfinger.y));
                }
                break;
            case SDL_FINGERMOTION:
                if (finger_ == static_cast<long long>(event.tfinger.fingerId)) {
                    input.QueuePointer(Action::Move, fromTouch(event.tfinger.x, event.tfinger.y));
                }
                break;
            case SDL_FINGERUP:
                if (finger_ == static_cast<long long>(event.tfinger.fingerId)) {
                    finger_ = -1;
                    input.QueuePointer(Action::Up, fromTouch(event.tfinger.x, event.tfinger.y));
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (event.key.repeat == 0) {
                    const std::string name = KeyName(SDL_GetKeyName(event.key.keysym.sym));
                    if (!name.empty()) {
                        input.QueueKeyChange(name, event.type == SDL_KEYDOWN);
                    }
                }
                break;
            default:
                break;
        }
    }
    services.SetScreenSize(PixelSize());
    return open;
}

bool SdlWindow::ShowFrame(const void* pixels, int pitch, const Vec2Int& size) {
    if (!PrepareFrame(size) || SDL_UpdateTexture(frame_, nullptr, pixels, pitch) != 0 ||
        SDL_RenderCopy(renderer_, frame_, nullptr, nullptr) != 0) {
        return false;
    }
    SDL_RenderPresent(renderer_);
    return true;
}

void* SdlWindow::BeginFrame(const Vec2Int& size, int& pitch) {
    // Drawn on the display's pixels, a frame is not copied there from a texture: a full phone
    // screen's 8 MB each frame.
    if (SDL_Surface* display = DisplaySurface(size)) {
        FaultIn(*display);
        lentDisplay_ = true;
        pitch = display->pitch;
        return display->pixels;
    }
    void* pixels = nullptr;
    if (!locksPlainMemory_ || !PrepareFrame(size) ||
        SDL_LockTexture(frame_, nullptr, &pixels, &pitch) != 0) {
        return nullptr;
    }
    return pixels;
}

void SdlWindow::EndFrame(bool show) {
    if (lentDisplay_) {
        lentDisplay_ = false;
        if (show) {
            SDL_RenderPresent(renderer_);  // the software renderer sends its display's pixels
        }
        return;
    }
    SDL_UnlockTexture(frame_);
    if (show && SDL_RenderCopy(renderer_, frame_, nullptr, nullptr) == 0) {
        SDL_RenderPresent(renderer_);
    }
}

SDL_Surface* SdlWindow::DisplaySurface(const Vec2Int& size) const {
    if (!software_) {
        return nullptr;
    }
    SDL_Surface* display = SDL_GetWindowSurface(window_);
    // Pixels with the top byte unused have ARGB's layout all the same.
    const bool argbLayout =
        display != nullptr && (display->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                               display->format->format == SDL_PIXELFORMAT_RGB888);
    if (!argbLayout || display->w != size.x || display->h != size.y || SDL_MUSTLOCK(display)) {
        return nullptr;
    }
    return display;
}

void SdlWindow::FaultIn(SDL_Surface& display) {
    if (display.pixels == faultedIn_) {
        return;
    }
    // Black, as a window shows before its first frame; the frame clears them anyway.
    std::memset(display.pixels, 0, static_cast<std::size_t>(display.pitch) * display.h);
    faultedIn_ = display.pixels;
}

void SdlWindow::Present() {
    SDL_RenderPresent(renderer_);
}

bool SdlWindow::PrepareFrame(const Vec2Int& size) {
    if (frame_ == nullptr || frameSize_ != size) {
        if (frame_ != nullptr) {
            SDL_DestroyTexture(frame_);
        }
        frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   size.x, size.y);
        frameSize_ = frame_ != nullptr ? size : Vec2Int(0);
        if (frame_ == nullptr) {
            return false;
        }
        // The frame replaces what is on the screen: its alpha, short of full where translucent
        // things were blended, must not let the window's background through.
        SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    }
    return true;
}

std::vector<std::uint8_t> SdlWindow::ReadShown() const {
    const Vec2Int size = PixelSize();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.x) * size.y * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             size.x * 4) != 0) {
        pixels.clear();
    }
    return pixels;
}

double SdlWindow::FrameSeconds() const {
    constexpr double kUnknownRateSeconds = 1.0 / 60.0;
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0 || mode.refresh_rate <= 0) {
        return kUnknownRateSeconds;
    }
    return 1.0 / mode.refresh_rate;
}

}  // namespace engine
