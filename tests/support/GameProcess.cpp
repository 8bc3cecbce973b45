/*
 * Starts the real game as a child process with one pipe into its standard input and one out of its
 * standard output, and trades a command line for a line of JSON. Quit and Kill both end the child,
 * collect it and set pid_ to -1, which tells the destructor that nothing is left to end. RunGame
 * instead lets the shell run the game to its end and splits the output into lines, from which
 * ReplayedState takes the first.
 */
#include "tests/support/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

namespace testing_support {

GameProcess::GameProcess(const std::filesystem::path& folder, int seed,
                         const std::vector<std::string>& extra) {
    std::vector<std::string> arguments{MERGELINGS_BINARY,    "--headless", "--script",     "--seed",
                                       std::to_string(seed), "--data-dir", folder.string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    // execv wants a null-ended array of writable pointers. These point into the strings of
    // arguments, which must therefore stay unchanged until the call.
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    ::signal(SIGPIPE, SIG_IGN);  // a write to a killed game fails instead of stopping the test
    int toChild[2];
    int fromChild[2];
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) {
        return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(toChild[0], STDIN_FILENO);
        ::dup2(fromChild[1], STDOUT_FILENO);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDERR_FILENO);
        ::close(toChild[1]);
        ::close(fromChild[0]);
        ::execv(MERGELINGS_BINARY, argv.data());
        ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    // The child's ends are closed here by now, so a read from out_ meets the end of the stream
    // once the game is gone instead of waiting forever.
    in_ = toChild[1];
    out_ = fromChild[0];
}

GameProcess::~GameProcess() {
    if (pid_ > 0) {
        Kill();
    }
}

bool GameProcess::SendOnly(const std::string& line) {
    const std::string text = line + "\n";
    // A partly written line counts as a failure too.
    return ::write(in_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

engine::Json GameProcess::Send(const std::string& line) {
    if (!SendOnly(line)) {
        return engine::Json();
    }
    std::string answer;
    char c = 0;
    // Reading byte by byte takes nothing beyond the line break, so the next answer stays whole in
    // the pipe.
    while (::read(out_, &c, 1) == 1 && c != '\n') {
        answer.push_back(c);
    }
    return engine::json::Parse(answer).value_or(engine::Json());
}

// Closing the input has to come before the wait, since its end is what makes the game stop. The
// result is the raw waitpid status, not the bare exit code.
int GameProcess::Quit() {
    ::close(in_);
    int status = -1;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    ::close(out_);
    return status;
}

void GameProcess::Kill() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
    ::close(in_);
    ::close(out_);
}

GameOutput RunGame(const std::string& arguments) {
    const std::string command = std::string(MERGELINGS_BINARY) + " " + arguments;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    GameOutput output;
    if (pipe == nullptr) {
        return output;
    }
    std::string line;
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) {
        if (c == '\n') {
            output.lines.push_back(std::move(line));
            // A moved-from string has no promised content, so it is emptied before the next line.
            line.clear();
        } else {
            line.push_back(static_cast<char>(c));
        }
    }
    output.status = ::pclose(pipe);
    return output;
}

engine::Json ReplayedState(const std::filesystem::path& recording) {
    const GameOutput output = RunGame("--replay " + recording.string() + " 2>/dev/null");
    if (output.status != 0 || output.lines.empty()) {
        return engine::Json();
    }
    return engine::json::Parse(output.lines.front()).value_or(engine::Json());
}

}  // namespace testing_support
