/*
 * Turns the program's arguments into a CommandLine, or into one sentence saying why they cannot be
 * used. Parse() works in two passes: a loop reads the options one by one and checks each value
 * alone, then a row of tests refuses combinations that do not go together. Those tests wait for
 * the end of the loop because options may come in any order. Parse() prints nothing itself; its
 * caller shows the error and the usage text.
 */
#include "app/modes/CommandLine.h"

#include <charconv>

namespace app {
namespace {

// Accepts text only if the whole of it is a number that fits the type. from_chars stops at the
// first character it cannot use, so "12px" parses as 12 but leaves ptr at "p", and the comparison
// with end refuses it. Empty text, a leading space or a plus sign fail as well, and so does a
// minus sign for an unsigned type. out may already be changed when the answer is false.
template <class Number>
bool ParseNumber(const std::string& text, Number& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

// The adjacent literals join into one constant string, so the pointer stays valid for the whole
// run. The default size in the text repeats the defaults of width and height in CommandLine and
// has to change along with them.
const char* CommandLine::Usage() {
    return "usage: mergelings [--headless --script] [--data-dir DIR] [--seed N]\n"
           "                  [--width W --height H] [--dev] [--fps] [--demo [fight]]\n"
           "       mergelings --headless --autoplay N [--seed S] [--data-dir D] [--report FILE]\n"
           "                  [--skip-breaks]\n"
           "                  [--record FILE | --replay FILE]\n"
           "       mergelings [--print-state] [--quit-after-first-frame] (window runs)\n"
           "  --headless   no window and no audio device; with --script the loop runs on 'step'\n"
           "  --script     read automation commands (JSON lines) on standard input; in a window\n"
           "               they are answered between frames, which never wait for them\n"
           "  --autoplay   a bot plays N levels and prints a line a level and a summary; without\n"
           "               --data-dir it plays on a fresh temporary folder\n"
           "  --report     with --autoplay: writes the same figures as JSON to FILE\n"
           "  --skip-breaks  with --autoplay: the bot closes each reward break at once\n"
           "  --data-dir   the folder for the settings store and the save file\n"
           "  --seed       seeds the game's random generator\n"
           "  --width, --height   screen size in pixels (default 540 by 960)\n"
           "  --dev        development keys: space wins the level, A loses it\n"
           "  --fps        shows the frame rate in the window\n"
           "  --demo       shows the renderer's demo scene instead of the game; --demo fight "
           "shows\n"
           "               one fight of two armies from contact to its end\n"
           "  --record     writes every input of the run with its frame to FILE\n"
           "  --replay     plays FILE back headless on a temporary data folder and prints the\n"
           "               final state; with --script the driver then takes over\n"
           "  --print-state   prints the window run's final state as one JSON line at close\n"
           "  --quit-after-first-frame   prints \"first frame shown\" and closes the window\n"
           "               once its first frame is on the screen\n";
}

// error must come in empty: the number options keep a message that is already there instead of
// writing their own. If an option with a value is repeated, the last one counts. --help does not
// end the parsing, so a bad option beside it is still an error.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& arguments,
                                              std::string& error) {
    CommandLine options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Takes the argument after the option and moves i onto it, so the loop does not read the
        // value as an option. At the end of the list it sets error and returns null. The value is
        // taken as it stands, even if it starts with "--".
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= arguments.size()) {
                error = argument + " needs " + what;
                return nullptr;
            }
            return &arguments[++i];
        };
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--script") {
            options.script = true;
        } else if (argument == "--dev") {
            options.dev = true;
        } else if (argument == "--fps") {
            options.fps = true;
        } else if (argument == "--demo") {
            options.demo = true;
            // A scene name may follow; the next option starts with "--".
            if (i + 1 < arguments.size() && arguments[i + 1].rfind("--", 0) != 0) {
                // A following word has to be the known scene name: "--demo fight" takes both
                // arguments, "--demo --dev" leaves --dev for the next round, and "--demo other" is
                // an error.
                if (arguments[i + 1] != CommandLine::kFightDemo) {
                    error = "--demo knows no scene " + arguments[i + 1] + " (only fight)";
                    return std::nullopt;
                }
                options.demoScene = arguments[++i];
            }
        } else if (argument == "--print-state") {
            options.printState = true;
        } else if (argument == "--quit-after-first-frame") {
            options.quitAfterFirstFrame = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--data-dir") {
            const std::string* text = value("a folder");
            if (!text) {
                return std::nullopt;
            }
            options.dataDir = *text;
        } else if (argument == "--record" || argument == "--replay") {
            // argument is a reference bound before value() moves i, so it still names the option
            // afterwards and can choose which of the two fields is filled.
            const std::string* text = value("a file");
            if (!text) {
                return std::nullopt;
            }
            (argument == "--record" ? options.recordFile : options.replayFile) = *text;
        } else if (argument == "--seed") {
            const std::string* text = value("a number");
            std::uint32_t seed = 0;
            // If the value is missing, value() has already written its message, and the error line
            // keeps it; only a value that does not parse gets the sentence about the range. The
            // unsigned 32-bit type sets that range: -1 and 4294967296 both fail.
            if (!text || !ParseNumber(*text, seed)) {
                error = error.empty() ? "--seed needs a whole number from 0 to 4294967295" : error;
                return std::nullopt;
            }
            options.seed = seed;
        } else if (argument == "--autoplay") {
            const std::string* text = value("a number of levels");
            // Both limits are included. Refusing 0 matters beyond this line, because an autoplay
            // of 0 means "no bot" in the checks after the loop.
            if (!text || !ParseNumber(*text, options.autoplay) || options.autoplay < 1 ||
                options.autoplay > kMaxAutoplayLevels) {
                error = error.empty() ? "--autoplay needs a number of levels from 1 to " +
                                            std::to_string(kMaxAutoplayLevels)
                                      : error;
                return std::nullopt;
            }
        } else if (argument == "--skip-breaks") {
            options.skipBreaks = true;
        } else if (argument == "--report") {
            const std::string* text = value("a file");
            if (!text) {
                return std::nullopt;
            }
            options.report = *text;
        } else if (argument == "--width" || argument == "--height") {
            const std::string* text = value("a size in pixels");
            int size = 0;
            // 16 and 8192 themselves are accepted. "--height 10" gives "--height needs a size from
            // 16 to 8192 pixels".
            if (!text || !ParseNumber(*text, size) || size < 16 || size > 8192) {
                error = error.empty() ? argument + " needs a size from 16 to 8192 pixels" : error;
                return std::nullopt;
            }
            (argument == "--width" ? options.width : options.height) = size;
        } else {
            error = "unknown option " + argument;
            return std::nullopt;
        }
    }
    // The bot plays the game itself, so it cannot share a run with the script driver, and it has
    // to be asked for together with --headless.
    if (options.autoplay > 0 && (!options.headless || options.script)) {
        error = "--autoplay runs with --headless and without --script";
        return std::nullopt;
    }
    if (options.skipBreaks && options.autoplay == 0) {
        error = "--skip-breaks goes with --autoplay";
        return std::nullopt;
    }
    if (!options.report.empty() && options.autoplay == 0) {
        error = "--report goes with --autoplay";
        return std::nullopt;
    }
    // A replay counts as headless here even without --headless, because it opens no window that
    // could show a first frame or be closed.
    if ((options.printState || options.quitAfterFirstFrame) &&
        (options.headless || !options.replayFile.empty())) {
        error = "--print-state and --quit-after-first-frame are for window runs";
        return std::nullopt;
    }
    // An empty string means "not given" for these fields, so the test needs no separate flags.
    if (!options.replayFile.empty() && (!options.recordFile.empty() || !options.dataDir.empty())) {
        error = "--replay plays on a temporary folder of its own: no --record, no --data-dir";
        return std::nullopt;
    }
    return options;
}

}  // namespace app
