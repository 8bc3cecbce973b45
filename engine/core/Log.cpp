#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

struct LogState {
    std::vector<std::string> lines;
    std::size_t taken = 0;
    bool echo = true;
};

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
    state.lines.push_back(text);
    if (state.echo) {
        std::fprintf(stderr, "%s%s\n", Prefix(level), text.c_str());
    }
}

const std::vector<std::string>& Log::Lines() { return State().lines; }

std::vector<std::string> Log::TakeNew() {
    LogState& state = State();
    std::vector<std::string> fresh(state.lines.begin() + static_cast<std::ptrdiff_t>(state.taken),
                                   state.lines.end());
    state.taken = state.lines.size();
    return fresh;
}

bool Log::Contains(const std::string& part) {
    for (const std::string& line : State().lines) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void Log::Clear() {
    State().lines.clear();
    State().taken = 0;
}

void Log::SetEcho(bool echo) { State().echo = echo; }

}  // namespace engine
