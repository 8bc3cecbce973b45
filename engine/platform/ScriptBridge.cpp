/*
 * Passes command lines from a C caller to one stored handler and returns its text, or a fixed JSON
 * error while none is set.
 */
#include "engine/platform/ScriptBridge.h"

#include <utility>

namespace engine {
namespace {

ScriptBridge::Handler& CurrentHandler() {
    static ScriptBridge::Handler handler;
    return handler;
}

}  // namespace

void ScriptBridge::SetHandler(Handler handler) {
    CurrentHandler() = std::move(handler);
}

std::string ScriptBridge::Answer(const std::string& line) {
    const Handler& handler = CurrentHandler();
    if (!handler) {
        return R"({"ok":false,"error":"The game is not running."})";
    }
    return handler(line);
}

}  // namespace engine

extern "C" const char* mergelings_command(const char* line) {
    static std::string answer;
    // A null line is answered as an empty one; std::string must not be built from null.
    answer = engine::ScriptBridge::Answer(line != nullptr ? line : "");
    return answer.c_str();
}
