#include "app/modes/WindowMode.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"
#include "tests/support/GameProcess.h"
#include "tests/support/VirtualDisplay.h"

namespace {

using testing_support::VirtualDisplay;

/// The real executable in a window on a display, with the driver's lines on its standard input
/// and output (--script).
class WindowGame {
  public:
    WindowGame(const VirtualDisplay& display, std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {MERGELINGS_BINARY, "--script"});
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        int input[2];
        int output[2];
        if (::pipe(input) != 0 || ::pipe(output) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setenv("DISPLAY", display.Name().c_str(), 1);
            ::dup2(input[0], STDIN_FILENO);
            ::dup2(output[1], STDOUT_FILENO);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDERR_FILENO);
            ::close(input[1]);
            ::close(output[0]);
            ::execv(MERGELINGS_BINARY, argv.data());
            ::_exit(127);
        }
        ::close(input[0]);
        ::close(output[1]);
        in_ = input[1];
        out_ = output[0];
    }

    ~WindowGame() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(in_);
        ::close(out_);
    }

    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    /// One driver line, answered between two frames of the running window.
    engine::Json Send(const std::string& line) {
        const std::string text = line + "\n";
        if (::write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            return engine::Json();
        }
        return engine::json::Parse(ReadLine()).value_or(engine::Json());
    }

    /// Where a driver target is in window points (origin top left), as xdotool takes them.
    std::string WindowPointOf(const std::string& target, int windowHeight) {
        const engine::Json found = Send(R"({"cmd":"find",)" + target + "}");
        if (!found.contains("screen") || !found["screen"].is_array()) {
            return "0 0";
        }
        const int x = static_cast<int>(found["screen"][0].get<float>());
        const int y = windowHeight - static_cast<int>(found["screen"][1].get<float>());
        return std::to_string(x) + " " + std::to_string(y);
    }

    /// Asks the game to end as a closed window does (SDL turns the signal into a quit) and
    /// answers the line it printed last, with its exit status.
    std::string Close(int& status) {
        ::kill(pid_, SIGTERM);
        const std::string line = ReadLine();
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return line;
    }

  private:
    std::string ReadLine() {
        std::string line;
        char c = 0;
        while (::read(out_, &c, 1) == 1 && c != '\n') {
            line.push_back(c);
        }
        return line;
    }

    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
};

int LinesWith(const std::filesystem::path& file, const std::string& part) {
    std::ifstream in(file);
    int count = 0;
    for (std::string line; std::getline(in, line);) {
        count += line.find(part) != std::string::npos ? 1 : 0;
    }
    return count;
}

TEST(WindowModeTest, WithoutADisplayTheGameSaysSoAndExitsWithAFailure) {
    const std::filesystem::path folder = engine::DataFolder::MakeTemporary("mergelings-window");
    // No X11 or Wayland display, and no driver asked for by name.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                std::string(MERGELINGS_BINARY) + " --demo --data-dir " +
                                folder.string() + " 2>&1 >/dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) {
        output.push_back(static_cast<char>(c));
    }
    const int status = ::pclose(pipe);
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(output.find("No display is available"), std::string::npos) << output;
    EXPECT_NE(output.find("--headless --script"), std::string::npos) << output;
}

TEST(WindowModeTest, TheWindowsScriptingOptionsAreRefusedWhereNoWindowOpens) {
    const struct {
        std::vector<std::string> arguments;
        bool accepted;
    } cases[] = {
        {{"--print-state", "--quit-after-first-frame", "--script"}, true},
        {{"--headless", "--script", "--print-state"}, false},
        {{"--headless", "--autoplay", "2", "--quit-after-first-frame"}, false},
        {{"--replay", "run.rec", "--print-state"}, false},
    };
    for (const auto& each : cases) {
        std::string error;
        const std::optional<app::CommandLine> options =
            app::CommandLine::Parse(each.arguments, error);
        EXPECT_EQ(options.has_value(), each.accepted) << each.arguments[0] << " " << error;
    }
}

// A player's run in a real window, with the mouse and the arrow keys on a virtual display and
// the window's wall-clock frame times, is recorded; played back headless it ends in the state
// the window ended in. The driver on the window's standard input tells where to click.
TEST(WindowModeTest, ARecordedWindowRunReplaysHeadlessToTheStateTheWindowEndedIn) {
    const VirtualDisplay display(540, 960);
    if (display.Name().empty() || !VirtualDisplay::Installed("xdotool")) {
        GTEST_SKIP() << "needs Xvfb and xdotool (scripts/setup.sh installs them)";
    }
    const std::filesystem::path folder = engine::DataFolder::MakeTemporary("mergelings-window");
    const std::filesystem::path recording = folder / "window.rec";
    WindowGame game(display, {"--seed", "4", "--data-dir", (folder / "data").string(), "--record",
                              recording.string(), "--print-state"});
    const std::string found =
        display.Run("timeout 20 xdotool search --sync --onlyvisible --name '^Mergelings$'");
    ASSERT_FALSE(found.empty()) << "the game opened no window";
    const std::string window = found.substr(0, found.find('\n'));
    // A few frames stepped by the driver (recorded like the window's own) load the level.
    ASSERT_EQ(game.Send(R"({"cmd":"step","frames":5})")["ok"], true) << "the driver answers";
    const std::string at = "mousemove --window " + window + " ";
    const std::string shop = game.WindowPointOf(R"("name":"RangedShopButton")", 960);
    const std::string from = game.WindowPointOf(R"("cell":[0,0])", 960);
    const std::string to = game.WindowPointOf(R"("cell":[2,3])", 960);
    // The shop button twice, the first monster dragged across the board, the up arrow held.
    display.Run("xdotool " + at + shop + " click 1 sleep 0.3 click 1 sleep 0.3 " + at + from +
                " mousedown 1 sleep 0.1 " + at + "250 500 sleep 0.1 " + at + to +
                " sleep 0.1 mouseup 1 sleep 0.2 keydown Up sleep 0.2 keyup Up sleep 0.2");
    int status = -1;
    const engine::Json ended = engine::json::Parse(game.Close(status)).value_or(engine::Json());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ASSERT_TRUE(ended.is_object()) << "no state was printed at close";
    EXPECT_EQ(ended["board"].size(), 4u) << "two bought: " << ended.dump();
    EXPECT_EQ(LinesWith(recording, "\"keyChange\":\"up\""), 2);
    EXPECT_GT(LinesWith(recording, "\"dt\""), 20) << "the window's own frame times";

    const engine::Json replayed = testing_support::ReplayedState(recording);
    EXPECT_EQ(replayed, ended) << "window: " << ended.dump() << "\nreplay: " << replayed.dump();
    std::filesystem::remove_all(folder);
}

}  // namespace
