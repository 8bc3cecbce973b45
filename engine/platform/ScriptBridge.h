#pragma once

#include <functional>
#include <string>

namespace engine {

/// Lets a host outside the program send command lines to a running game and read the answers:
/// the web page calls mergelings_command(line) from JavaScript. One handler at a time.
class ScriptBridge {
  public:
    using Handler = std::function<std::string(const std::string& line)>;

    /// Sets the handler that answers the lines; an empty one stops answering.
    static void SetHandler(Handler handler);
    /// The handler's answer to one line, or an error answer when no handler is set.
    static std::string Answer(const std::string& line);
};

}  // namespace engine

/// The entry point a host calls: answers one command line. The text stays valid until the next
/// call.
extern "C" const char* mergelings_command(const char* line);
