#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/Autoplay.h"
#include "app/driver/AutomationDriver.h"
#include "app/modes/CommandLine.h"
#include "app/modes/GameApp.h"
#include "app/modes/WindowMode.h"
#include "app/replay/Replay.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace {

#ifndef __EMSCRIPTEN__
// The headless modes (replay, autoplay, the script driver) work on standard streams and files; the
// page never starts them, and leaving them out keeps their code out of what a phone downloads.

/// The exit status of a headless run whose stored files could not be written at its end.
constexpr int kProgressNotSaved = 3;

/// The bot plays on the folder it is given, else on a fresh one in memory it removes afterwards
/// (never on the player's own save); without a seed it plays seed 1, so runs repeat.
int RunAutoplay(app::CommandLine options) {
    std::filesystem::path temporary;
    if (options.dataDir.empty()) {
        temporary = engine::DataFolder::MakeTemporaryInMemory("mergelings-autoplay");
        options.dataDir = temporary.string();
    }
    options.seed = options.seed.value_or(1);
    int status = 0;
    {
        app::GameApp game(options);
        const auto endPage = options.skipBreaks ? app::Autoplay::EndPagePlay::ClaimAndClose
                                                : app::Autoplay::EndPagePlay::ClaimAndWatch;
        status = app::Autoplay(game, endPage).Run(options.autoplay, std::cout, options.report);
        status = status == 0 && !game.ProgressSaved() ? kProgressNotSaved : status;
    }
    if (!temporary.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(temporary, ignored);
    }
    return status;
}

/// Runs the headless mode the options ask for; nullopt when they ask for the window.
std::optional<int> RunHeadless(const app::CommandLine& options) {
    if (!options.replayFile.empty()) {
        return app::Replay::Run(options, std::cin, std::cout, std::cerr);
    }
    if (options.autoplay > 0) {
        return RunAutoplay(options);
    }
    if (options.headless && options.script) {
        app::GameApp game(options);
        if (!options.recordFile.empty() && !game.IsRecording()) {
            std::cerr << "mergelings: cannot write the recording " << options.recordFile << "\n";
            return 2;
        }
        app::AutomationDriver(game).Run(std::cin, std::cout);
        return game.ProgressSaved() ? 0 : kProgressNotSaved;
    }
    if (options.headless) {
        std::cerr << "mergelings: --headless runs with --script or --autoplay\n";
        return 2;
    }
    return std::nullopt;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    const std::optional<app::CommandLine> options = app::CommandLine::Parse(arguments, error);
    if (!options) {
        std::cerr << "mergelings: " << error << "\n" << app::CommandLine::Usage();
        return 2;
    }
    if (options->help) {
        std::cout << app::CommandLine::Usage();
        return 0;
    }
#ifndef __EMSCRIPTEN__
    if (const std::optional<int> status = RunHeadless(*options)) {
        return *status;
    }
#endif
    return app::WindowMode(*options).Run();
}
