#include "app/modes/WindowMode.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "app/driver/AutomationDriver.h"
#include "app/driver/StateReport.h"
#include "app/modes/GameApp.h"
#include "app/modes/WindowScript.h"
#include "engine/platform/Json.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/ScriptBridge.h"
#include "engine/platform/SdlAudio.h"
#include "engine/platform/SdlHaptics.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlCanvas.h"
#include "engine/render/SdlImageTarget.h"
#include "engine/render/SpriteArtCache.h"
#include "engine/ui/Sprites.h"

namespace app {
namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHasThreads = false;  ///< A browser build without threads: none can be started.
#else
constexpr bool kHasThreads = true;
#endif

/// How often the frame-rate text is refreshed.
constexpr double kFpsRefreshSeconds = 0.5;

/// Sound recipes the authoring data may give; the built-in ones serve without the file.
std::filesystem::path SoundRecipesFile() {
    return std::filesystem::path(MERGELINGS_CONTENT_DIR) / "sound_clips.json";
}

/// The sprites the first board frame shows, at their sizes on a 960-pixel screen.
std::vector<engine::render::SpriteArtCache::Entry> FirstFrameSprites() {
    namespace sprites = engine::ui::sprites;
    return {{sprites::kFinger, 128},
            {sprites::kCoin, 64},
            {sprites::kCoin, 32},
            {sprites::kHeart, 32},
            {sprites::kSword, 32}};
}

/// The sprites a fight shows at a larger size than every sprite is painted ahead at: the
/// versus panel's figures' icons and the joystick, at their sizes on a 960-pixel screen.
std::vector<engine::render::SpriteArtCache::Entry> LargeFightSprites() {
    namespace sprites = engine::ui::sprites;
    return {{sprites::kHeart, 256}, {sprites::kSword, 256}, {sprites::kJoystickBase, 256}};
}

/// Paints the first frame's sprites on a thread of the ordinary priority while the window
/// opens and the game is built, and is waited for before that frame: the frame then neither
/// paints them itself nor shares its processor with their painting. Where no thread can be
/// started (a browser without threads) the first frame paints them: the page's window takes
/// its size from the page, so their sizes are not known before it opens.
class FirstSpritesPainter {
  public:
    explicit FirstSpritesPainter(int height) {
        if (!kHasThreads) {
            return;
        }
        try {
            thread_ = std::thread([height] { WindowMode::PaintFirstSprites(height); });
        } catch (const std::system_error&) {
            WindowMode::PaintFirstSprites(height);
        }
    }
    ~FirstSpritesPainter() { Wait(); }
    FirstSpritesPainter(const FirstSpritesPainter&) = delete;
    FirstSpritesPainter& operator=(const FirstSpritesPainter&) = delete;

    void Wait() {
        if (thread_.joinable()) {
            thread_.join();
        }
    }

  private:
    std::thread thread_;
};

/// Reads the font's file and opens it once on a canvas of its own, before the first frame:
/// the file is read once for the whole run, and reading it is most of what the first frame's
/// first text would cost.
void ReadTheFontAhead() {
    constexpr int kSomeSize = 16;
    engine::render::SdlImageTarget target;
    std::string error;
    if (engine::render::SdlCanvas* canvas = target.CanvasOfSize({1, 1}, error)) {
        canvas->Width("0", kSomeSize);
    }
}

/// Counts frames and turns them into the corner's text now and then.
class FrameRateText {
  public:
    /// The text to show after one more frame of the given length.
    const std::string& Add(double seconds) {
        elapsed_ += seconds;
        ++frames_;
        if (elapsed_ >= kFpsRefreshSeconds) {
            char line[32];
            std::snprintf(line, sizeof line, "%.0f fps", frames_ / elapsed_);
            text_ = line;
            elapsed_ = 0.0;
            frames_ = 0;
        }
        return text_;
    }

  private:
    double elapsed_ = 0.0;
    int frames_ = 0;
    std::string text_ = "-- fps";
};

/// What a running window holds: the window, the game drawing into it and the driver that
/// answers a host's command lines. Ending it detaches the renderer and flushes the settings.
class WindowSession {
  public:
    WindowSession(const CommandLine& options, std::unique_ptr<engine::SdlWindow> window)
        : options_(options),
          window_(std::move(window)),
          game_(options, std::make_unique<engine::SdlAudio>(SoundRecipesFile()),
                std::make_unique<engine::SdlHaptics>()),
          driver_(game_),
          renderer_(game_.Scene().Service<engine::render::Renderer>()) {
        if (options_.script) {
            script_.emplace(driver_);
        }
        game_.Services().SetScreenSize(window_->PixelSize());
        renderer_.AttachWindow(*window_);
        engine::ScriptBridge::SetHandler([this](const std::string& line) {
            bool quit = false;
            return driver_.Answer(line, quit).value_or("");
        });
    }

    ~WindowSession() {
        engine::ScriptBridge::SetHandler(nullptr);
        renderer_.DetachWindow();
        game_.Shutdown();
    }

    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    /// Whether a recording was asked for and its file cannot be written.
    bool RecordingFailed() const { return !options_.recordFile.empty() && !game_.IsRecording(); }

    /// One frame of the given length; false once the window is closed (or a driver line asked
    /// to quit, or, with --quit-after-first-frame, once the first frame is on the screen).
    bool Frame(double seconds) {
        if (script_ && !script_->AnswerArrived()) {
            return false;
        }
        if (!window_->PumpEvents(game_.Services())) {
            return false;
        }
        if (options_.fps) {
            renderer_.SetCornerText(frameRate_.Add(seconds));
        }
        game_.Step(std::min(static_cast<float>(seconds), WindowMode::kMaxFrameTime));
        if (!paintingAhead_) {
            // Only now: painting beside the first frame would take turns of its processor.
            paintingAhead_ = true;
            WindowMode::PaintSpritesAhead(window_->PixelSize().y);
        }
        if (options_.quitAfterFirstFrame) {
            std::cout << "first frame shown" << std::endl;
            return false;
        }
        return true;
    }

    /// What the run prints as it ends: its final state with --print-state.
    void End() {
        if (options_.printState) {
            std::cout << engine::json::Dump(StateReport(game_).Build()) << std::endl;
        }
    }

  private:
    CommandLine options_;
    // The window is made first and closed last: the scene's renderer draws into it.
    std::unique_ptr<engine::SdlWindow> window_;
    GameApp game_;
    AutomationDriver driver_;
    std::optional<WindowScript> script_;  ///< With --script: lines on standard input.
    engine::render::Renderer& renderer_;
    FrameRateText frameRate_;
    bool paintingAhead_ = false;  ///< The sprites after the first frame's are being painted.
};

}  // namespace

void WindowMode::PaintFirstSprites(int height) {
    // The list sizes every known sprite after the first frame's: only those are painted here.
    const std::vector<engine::render::SpriteArtCache::Entry> first = FirstFrameSprites();
    const std::vector<engine::render::SpriteArtCache::Entry> sized =
        engine::render::SpriteArtCache::ForScreen(height, first);
    for (std::size_t i = 0; i < first.size() && i < sized.size(); ++i) {
        engine::render::SpriteArtCache::Get(sized[i].first, sized[i].second);
    }
}

void WindowMode::PaintSpritesAhead(int height) {
    // The first frame's come first in the list and are found painted already; then those a
    // fight shows larger than any known sprite is painted ahead by default.
    std::vector<engine::render::SpriteArtCache::Entry> sprites = FirstFrameSprites();
    const std::vector<engine::render::SpriteArtCache::Entry> large = LargeFightSprites();
    sprites.insert(sprites.end(), large.begin(), large.end());
    engine::render::SpriteArtCache::PaintAhead(
        engine::render::SpriteArtCache::ForScreen(height, sprites));
}

int WindowMode::Run() {
    // Painted while the window opens and the game is built, so the first frame finds them.
    FirstSpritesPainter firstSprites(options_.height);
    std::string error;
    std::unique_ptr<engine::SdlWindow> window =
        engine::SdlWindow::Open("Mergelings", {options_.width, options_.height}, error);
    if (!window) {
        std::cerr << "mergelings: cannot open the game window: " << error << "\n"
                  << "mergelings: to play without a display, run with --headless --script\n";
        return 1;
    }
    // Frames come at the display's rate even where no vertical sync holds them back.
    const double frameSeconds = window->FrameSeconds();
    // Owned by the loop's frame function, which in a browser outlives this call.
    auto session = std::make_shared<WindowSession>(options_, std::move(window));
    ReadTheFontAhead();
    firstSprites.Wait();
    if (session->RecordingFailed()) {
        std::cerr << "mergelings: cannot write the recording " << options_.recordFile << "\n";
        return 2;
    }
    auto frame = [session = std::move(session)](double seconds) mutable {
        if (session && session->Frame(seconds)) {
            return true;
        }
        if (session) {
            session->End();
        }
        session.reset();
        return false;
    };
    engine::MainLoop::Run(std::move(frame), frameSeconds);
    return 0;
}

}  // namespace app
