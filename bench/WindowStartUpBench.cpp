#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/DataFolder.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kShownLine = "first frame shown";

/// The real executable in a window on a fresh data folder, timed from the moment it is started
/// (so the loading of its libraries counts) to the line it prints once its first frame is on
/// the screen. Its closing is not timed.
class TimedWindowStart {
  public:
    explicit TimedWindowStart(const std::filesystem::path& folder) {
        arguments_ = {MERGELINGS_BINARY, "--quit-after-first-frame", "--data-dir", folder.string()};
        int output[2];
        if (::pipe(output) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        // The sound drivers' complaints where no sound card answers are not wanted here.
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        std::vector<char*> argv;
        for (std::string& argument : arguments_) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        started_ = Clock::now();
        if (::posix_spawn(&pid_, MERGELINGS_BINARY, &actions, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(output[1]);
        out_ = output[0];
    }

    ~TimedWindowStart() {
        ::close(out_);
        if (pid_ > 0) {
            ::waitpid(pid_, nullptr, 0);
        }
    }

    TimedWindowStart(const TimedWindowStart&) = delete;
    TimedWindowStart& operator=(const TimedWindowStart&) = delete;

    /// Seconds until the first frame was shown; negative when the game never said so.
    double SecondsToTheFirstFrame() {
        std::string line;
        char c = 0;
        while (pid_ > 0 && ::read(out_, &c, 1) == 1 && c != '\n') {
            line.push_back(c);
        }
        if (line != kShownLine) {
            return -1.0;
        }
        return std::chrono::duration<double>(Clock::now() - started_).count();
    }

    /// Waits for the game to close; whether it closed cleanly.
    bool ClosedCleanly() {
        int status = -1;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

  private:
    std::vector<std::string> arguments_;
    pid_t pid_ = -1;
    int out_ = -1;
    Clock::time_point started_;
};

// Start-up of the game in a window: the process started, its libraries loaded, the window and
// its renderer made, the stored files read, the scene built and the first frame shown. The
// audio device opens on a thread of its own meanwhile. Needs a display (an X server such as
// Xvfb: scripts/window_check.py bench runs it under one).
void BM_WindowStartUpToTheFirstFrame(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        state.SkipWithError("no display: run it under an X server, e.g. xvfb-run -a");
        return;
    }
    for (auto _ : state) {
        const std::filesystem::path folder =
            engine::DataFolder::MakeTemporary("mergelings-window-bench");
        TimedWindowStart start(folder);
        const double seconds = start.SecondsToTheFirstFrame();
        const bool clean = start.ClosedCleanly();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        if (seconds < 0.0 || !clean) {
            state.SkipWithError("the game showed no first frame in a window");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_WindowStartUpToTheFirstFrame)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
