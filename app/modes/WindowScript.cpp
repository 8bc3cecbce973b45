#include "app/modes/WindowScript.h"

#include <poll.h>
#include <unistd.h>

#include <iostream>
#include <optional>

#include "app/driver/AutomationDriver.h"

namespace app {
namespace {

/// A line is kept up to a little over the driver's longest, so that the driver still answers
/// that it is too long, and the rest of it is dropped: input cannot make memory grow.
constexpr std::size_t kMaxKeptLineBytes = (4u << 20) + 1;

}  // namespace

bool WindowScript::AnswerArrived() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    while (open_ && ::poll(&input, 1, 0) > 0 && (input.revents & (POLLIN | POLLHUP)) != 0) {
        char bytes[4096];
        const ssize_t count = ::read(STDIN_FILENO, bytes, sizeof bytes);
        if (count <= 0) {
            open_ = false;
            break;
        }
        for (ssize_t i = 0; i < count; ++i) {
            if (!Take(bytes[i])) {
                return false;
            }
        }
    }
    return true;
}

bool WindowScript::Take(char byte) {
    if (byte != '\n') {
        if (line_.size() < kMaxKeptLineBytes) {
            line_.push_back(byte);
        }
        return true;
    }
    bool quit = false;
    const std::optional<std::string> answer = driver_.Answer(std::move(line_), quit);
    line_.clear();
    if (answer) {
        std::cout << *answer << '\n' << std::flush;
    }
    return !quit;
}

}  // namespace app
