#include "app/WindowMode.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <thread>

#include "app/GameApp.h"
#include "engine/platform/SdlAudio.h"
#include "engine/platform/SdlHaptics.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Renderer.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

/// Frames are not drawn faster than this when the display does not pace them (no vertical
/// sync, as on a virtual display).
constexpr double kMinFrameSeconds = 1.0 / 120.0;
/// How often the frame-rate text is refreshed.
constexpr double kFpsRefreshSeconds = 0.5;

/// Sound recipes the authoring data may give; the built-in ones serve without the file.
std::filesystem::path SoundRecipesFile() {
    return std::filesystem::path(MERGELINGS_CONTENT_DIR) / "sound_clips.json";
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

}  // namespace

int WindowMode::Run() {
    std::string error;
    // The window is opened first and closed last: the scene's renderer draws into it.
    const std::unique_ptr<engine::SdlWindow> window =
        engine::SdlWindow::Open("Mergelings", {options_.width, options_.height}, error);
    if (!window) {
        std::cerr << "mergelings: cannot open the game window: " << error << "\n"
                  << "mergelings: to play without a display, run with --headless --script\n";
        return 1;
    }
    GameApp game(options_, std::make_unique<engine::SdlAudio>(SoundRecipesFile()),
                 std::make_unique<engine::SdlHaptics>());
    if (!options_.recordFile.empty() && !game.IsRecording()) {
        std::cerr << "mergelings: cannot write the recording " << options_.recordFile << "\n";
        return 2;
    }
    engine::Services& services = game.Services();
    services.SetScreenSize(window->PixelSize());
    engine::render::Renderer& renderer = game.Scene().Service<engine::render::Renderer>();
    renderer.AttachWindow(*window);

    FrameRateText frameRate;
    Clock::time_point last = Clock::now();
    while (window->PumpEvents(services)) {
        const Clock::time_point now = Clock::now();
        const double seconds = std::chrono::duration<double>(now - last).count();
        last = now;
        if (options_.fps) {
            renderer.SetCornerText(frameRate.Add(seconds));
        }
        game.Step(std::min(static_cast<float>(seconds), kMaxFrameTime));
        const double spent = std::chrono::duration<double>(Clock::now() - now).count();
        if (spent < kMinFrameSeconds) {
            std::this_thread::sleep_for(std::chrono::duration<double>(kMinFrameSeconds - spent));
        }
    }
    renderer.DetachWindow();
    game.Shutdown();
    return 0;
}

}  // namespace app
