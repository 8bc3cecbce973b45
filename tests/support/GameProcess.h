#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Json.h"

namespace testing_support {

/// The real executable, headless, driven line by line through pipes, so a test can stop it at
/// any moment: by closing its input (a quit) or with SIGKILL.
class GameProcess {
  public:
    /// Starts it on the data folder with the seed; extra arguments follow (e.g. --record FILE).
    GameProcess(const std::filesystem::path& folder, int seed,
                const std::vector<std::string>& extra = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    /// Sends one command and waits for its answer (null when the process is gone).
    engine::Json Send(const std::string& line);
    /// Sends one command without waiting for its answer.
    bool SendOnly(const std::string& line);
    /// Ends the input, as a player closing the game does; answers the exit status.
    int Quit();
    void Kill();

  private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
};

/// What one run of the real executable printed on its standard output, a line each (text after
/// the last line break is left out), and its exit status as pclose gives it.
struct GameOutput {
    std::vector<std::string> lines;
    int status = -1;
};

/// Runs the real executable to its end with the arguments, which the shell reads (so they may
/// redirect its input and error output).
GameOutput RunGame(const std::string& arguments);

/// The one line `--replay` writes for a recording: the final state of the played-back run;
/// null when it wrote none or failed.
engine::Json ReplayedState(const std::filesystem::path& recording);

}  // namespace testing_support
