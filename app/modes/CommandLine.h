#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// The executable's options.
struct CommandLine {
    static constexpr int kMaxAutoplayLevels = 100000;

    bool headless = false;
    bool script = false;
    bool dev = false;
    bool fps = false;
    bool help = false;
    /// Window: prints a line and closes once the first frame is shown (start-up timing).
    bool quitAfterFirstFrame = false;
    /// Window: prints the final `state` as one JSON line when the window closes, as --replay
    /// does, so a window run and its replay can be compared.
    bool printState = false;
    static constexpr const char* kFightDemo = "fight";

    bool demo = false;  ///< A demo scene instead of the game.
    /// Which demo: empty for the renderer's, kFightDemo for the fight test scene.
    std::string demoScene;
    std::string dataDir;     ///< Empty: the platform's per-application folder.
    std::string recordFile;  ///< Where every input of the run is written; empty: nowhere.
    std::string replayFile;  ///< A recording to play back headless instead of a new run.
    std::optional<std::uint32_t> seed;
    int autoplay = 0;         ///< Levels the autoplay bot plays (headless); 0: no bot.
    std::string report;       ///< Where the bot writes its JSON report; empty: nowhere.
    bool skipBreaks = false;  ///< The bot closes each reward break at once instead of watching.
    int width = 540;
    int height = 960;

    /// Parses argv; on a bad option answers nothing and sets error to a sentence.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& arguments,
                                            std::string& error);
    static const char* Usage();
};

}  // namespace app
