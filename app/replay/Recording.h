#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/modes/CommandLine.h"
#include "engine/core/Math.h"
#include "engine/platform/Input.h"
#include "engine/platform/Json.h"

namespace app {

/// A run's inputs as --record writes them and --replay reads them: one JSON object a line.
/// The first line holds what the run started from (seed, screen size, dev keys, the demo, and
/// the texts of the settings file and the save file); every later line is one input with the
/// frame it was queued before ("f": frames stepped so far), a frame time that was not the fixed
/// one, or the end of the run ("end": frames stepped in all).
struct Recording {
    static constexpr int kVersion = 1;

    struct Event {
        enum class Kind { Pointer, Key, KeyChange, ScreenSize };
        std::int64_t frame = 0;
        Kind kind = Kind::Pointer;
        engine::Input::PointerAction action = engine::Input::PointerAction::Down;
        engine::Vec2 position{0, 0};
        std::string key;
        bool down = false;  ///< For a key change: the key went down (else up).
        glm::ivec2 size{0, 0};
    };

    std::optional<std::uint32_t> seed;
    int width = 540;
    int height = 960;
    bool dev = false;
    bool demo = false;
    std::string demoScene;
    /// The stored files' texts when the run began; absent when a file was missing.
    std::optional<std::string> settingsText;
    std::optional<std::string> boardText;
    std::vector<Event> events;  ///< In the order they came.
    /// Frame times that were not the fixed one, by frame index (0 for the first step).
    std::vector<std::pair<std::int64_t, float>> frameTimes;
    /// Frames stepped in all; a run that never ended cleanly ends at its last recorded frame.
    std::int64_t frames = 0;

    /// The first line of a recording of a run with these options and stored files.
    static engine::Json Header(const CommandLine& options,
                               const std::optional<std::string>& settingsText,
                               const std::optional<std::string>& boardText);
    static engine::Json PointerLine(std::int64_t frame, engine::Input::PointerAction action,
                                    const engine::Vec2& position);
    static engine::Json KeyLine(std::int64_t frame, const std::string& key);
    static engine::Json KeyChangeLine(std::int64_t frame, const std::string& key, bool down);
    static engine::Json ScreenSizeLine(std::int64_t frame, glm::ivec2 size);
    static engine::Json FrameTimeLine(std::int64_t frame, float frameTime);
    static engine::Json EndLine(std::int64_t frames);

    /// Reads a recording; nothing, with the reason (and its line), when it is not one.
    static std::optional<Recording> Load(const std::filesystem::path& file, std::string& error);
};

}  // namespace app
