/*
 * Runs Xvfb as a child process, learns its display number through a pipe and starts shell commands
 * with DISPLAY set to it. The constructor waits for that number, so a filled name_ means the
 * display can be used; if Xvfb is absent or exits early, the name stays empty.
 */
#include "tests/support/VirtualDisplay.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace testing_support {
namespace {

std::string Output(const std::string& command) {
    std::string output;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) {
        output.push_back(static_cast<char>(c));
    }
    ::pclose(pipe);
    return output;
}

}  // namespace

VirtualDisplay::VirtualDisplay(int width, int height) {
    if (!Installed("Xvfb")) {
        return;
    }
    // Xvfb picks a free display number and writes it on the pipe once it takes connections.
    int ready[2];
    if (::pipe(ready) != 0) {
        return;
    }
    // Width, height and colour depth as Xvfb reads them: 800 by 600 gives "800x600x24".
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // The child inherits the pipe's write end under the same number, so passing it as text is
    // enough.
    const std::string fd = std::to_string(ready[1]);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(ready[0]);
        std::freopen("/dev/null", "w", stderr);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                 "-nolisten", "tcp", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ready[1]);
    std::string number;
    char c = 0;
    // If Xvfb exits without writing, the read meets the end of the pipe, because the parent has
    // closed its own write end.
    while (pid_ > 0 && ::read(ready[0], &c, 1) == 1 && c != '\n') {
        number.push_back(c);
    }
    ::close(ready[0]);
    if (!number.empty()) {
        name_ = ":" + number;
    }
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
}

std::string VirtualDisplay::Run(const std::string& command) const {
    return Output("DISPLAY=" + name_ + " " + command);
}

bool VirtualDisplay::Installed(const std::string& program) {
    // The shell's "command -v" prints something only for a program it finds.
    return !Output("command -v " + program + " 2>/dev/null").empty();
}

}  // namespace testing_support
