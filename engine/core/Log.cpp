/*
 * Keeps the most recent log lines in a deque and echoes them to standard error. Every method here
 * reaches the one LogState through State() and locks its mutex, so threads may write and read at
 * the same time. Two running counters, dropped and taken, number the lines since the last Clear,
 * which lets TakeNew find its place after old lines have fallen out.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::deque<std::string> lines;
    /// Lines dropped from the front since the last Clear: the number written of the first kept
    /// line.
    std::size_t dropped = 0;
    /// Number written of the first line TakeNew has not answered yet.
    std::size_t taken = 0;
    bool echo = true;
    /// The stored files' writer thread logs too.
    std::recursive_mutex mutex;
};

// Built on the first call, so logging from another file's static initialiser finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(Log::Level level) {
    switch (level) {
        case Log::Level::Warning:
            return "warning: ";
        case Log::Level::Error:
            return "error: ";
        default:
            return "";
    }
}

}  // namespace

void Log::Write(Level level, const std::string& text) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    state.lines.push_back(text);
    if (state.lines.size() > kKeptLines) {
        state.lines.pop_front();
        ++state.dropped;
    }
    if (state.echo) {
        std::fprintf(stderr, "%s%s\n", Prefix(level), text.c_str());
    }
}

std::vector<std::string> Log::Lines() {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    return std::vector<std::string>(state.lines.begin(), state.lines.end());
}

std::vector<std::string> Log::TakeNew() {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    // Turns a line number into an index: with taken 10 and dropped 4 it is 6; with dropped 12 the
    // unread lines before that are gone and it is 0.
    const std::size_t first = std::max(state.taken, state.dropped) - state.dropped;
    std::vector<std::string> fresh(state.lines.begin() + static_cast<std::ptrdiff_t>(first),
                                   state.lines.end());
    // WrittenCount locks the mutex again on this thread, which is why it is recursive.
    state.taken = WrittenCount();
    return fresh;
}

bool Log::Contains(const std::string& part) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    return std::any_of(state.lines.begin(), state.lines.end(), [&part](const std::string& line) {
        return line.find(part) != std::string::npos;
    });
}

std::size_t Log::WrittenCount() {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    return state.dropped + state.lines.size();
}

void Log::Clear() {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    state.lines.clear();
    state.dropped = 0;
    state.taken = 0;
}

void Log::SetEcho(bool echo) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    state.echo = echo;
}

}  // namespace engine
