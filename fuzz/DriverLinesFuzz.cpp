#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/driver/AutomationDriver.h"
#include "app/modes/GameApp.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Json.h"
#include "fuzz/FuzzTargets.h"

namespace fuzz {
namespace {

/// A step of more frames than this is left out: the fuzzer looks for faults, not long runs.
constexpr double kMostFramesALine = 120;

/// Whether the line would run the game for long. Screenshots are sent to one file in the
/// game's temporary folder instead of wherever the line names.
bool KeepLine(std::string& line, const std::filesystem::path& folder) {
    std::optional<engine::Json> request = engine::json::Parse(line);
    if (!request || !request->is_object()) {
        return true;
    }
    const engine::Json& command = (*request)["cmd"];
    if (command == "step") {
        const engine::Json& frames = (*request)["frames"];
        const engine::Json& seconds = (*request)["seconds"];
        if ((frames.is_number() && !(frames.get<double>() <= kMostFramesALine)) ||
            (seconds.is_number() && !(seconds.get<double>() * 60.0 <= kMostFramesALine))) {
            return false;
        }
    }
    if (command == "screenshot" && request->contains("file")) {
        (*request)["file"] = (folder / "shot.png").string();
        line = engine::json::Dump(*request);
    }
    return true;
}

}  // namespace

int DriverLines(app::GameApp& game, const std::uint8_t* data, std::size_t size) {
    app::AutomationDriver driver(game);
    const std::filesystem::path folder = game.Services().DataFolder();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string line(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.find_first_not_of(" \t\r") == std::string::npos || !KeepLine(line, folder)) {
            continue;
        }
        bool quit = false;
        const engine::Json answer = driver.Handle(line, quit);
        Require(answer.is_object() && answer.contains("ok") && answer["ok"].is_boolean(),
                "every line is answered with an object holding a boolean \"ok\"");
        Require(!engine::json::Dump(answer).empty(), "every answer can be written");
    }
    return 0;
}

int DriverLinesOnSharedGame(const std::uint8_t* data, std::size_t size) {
    static app::GameApp* game = [] {
        app::CommandLine options;
        options.headless = true;
        options.script = true;
        options.dev = true;  // space wins a level and A loses it: the fuzzer reaches every page
        options.seed = 1;
        options.dataDir = engine::DataFolder::MakeTemporary("mergelings-fuzz-driver").string();
        return new app::GameApp(options);  // kept to the end of the process
    }();
    return DriverLines(*game, data, size);
}

}  // namespace fuzz
