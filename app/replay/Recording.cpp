/*
 * Turns the parts of a run into JSON lines and reads such a file back into a Recording. The
 * functions from Header to EndLine build one line each; Load splits the file, gives the first line
 * to ReadHeader and the later ones to ReadLine, and both fill the same Recording. Builders and
 * readers share their key names, so a key changed on one side must change on the other. The first
 * line that fails a check ends the reading with a reason, and the partly filled Recording is
 * dropped.
 */
#include "app/replay/Recording.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/platform/FileSystem.h"

namespace app {
namespace {

using engine::Json;
using Action = engine::Input::PointerAction;

constexpr const char* kFormatKey = "mergelingsRecording";
/// The longest recording read: a day of play at 60 frames a second.
constexpr std::int64_t kMostFrames = 24LL * 60 * 60 * 60;
constexpr std::int64_t kLargestScreen = 16384;
/// The largest recording read: many hours of play, each frame with its own frame time and a
/// pointer move. Anything larger (or endless, as a device is) is refused unread.
constexpr std::size_t kMostRecordingBytes = 64u << 20;

// Up is the default branch, so an action added to the enum would be written as "up" until it has a
// case here and a name in ActionNamed.
const char* ActionName(Action action) {
    switch (action) {
        case Action::Down:
            return "down";
        case Action::Move:
            return "move";
        default:
            return "up";
    }
}

// The reverse of ActionName, but with no fallback: an unknown word gives nothing, and ReadLine
// then refuses the line.
std::optional<Action> ActionNamed(const std::string& name) {
    if (name == "down") {
        return Action::Down;
    }
    if (name == "move") {
        return Action::Move;
    }
    if (name == "up") {
        return Action::Up;
    }
    return std::nullopt;
}

// A missing key, a null and a value of another type all give nothing, so the null Header writes
// for an absent file comes back as absent.
std::optional<std::string> OptionalText(const Json& header, const char* key) {
    return header.contains(key) && header[key].is_string()
               ? std::optional<std::string>(header[key].get<std::string>())
               : std::nullopt;
}

bool ReadHeader(const Json& header, Recording& recording, std::string& error) {
    // An empty result compares unequal to the version, so a first line without the key is refused
    // here too.
    if (engine::json::GetInt(header, kFormatKey) != Recording::kVersion) {
        error = "the first line is not the header of a recording of this version";
        return false;
    }
    // Null means the run was given no seed and leaves the field empty. The value is compared as 64
    // bits before it is narrowed, so 4294967296 is refused instead of becoming 0.
    if (header.contains("seed") && !header["seed"].is_null()) {
        if (!header["seed"].is_number_unsigned() ||
            header["seed"].get<std::uint64_t>() > UINT32_MAX) {
            error = "\"seed\" is not a whole number from 0 to 4294967295";
            return false;
        }
        recording.seed = header["seed"].get<std::uint32_t>();
    }
    const std::optional<int> width = engine::json::GetInt(header, "width");
    const std::optional<int> height = engine::json::GetInt(header, "height");
    if (!width || !height || *width < 16 || *height < 16 || *width > 8192 || *height > 8192) {
        error = "\"width\" and \"height\" are not sizes from 16 to 8192 pixels";
        return false;
    }
    recording.width = *width;
    recording.height = *height;
    recording.dev = engine::json::GetBool(header, "dev").value_or(false);
    recording.demo = engine::json::GetBool(header, "demo").value_or(false);
    recording.demoScene = engine::json::GetString(header, "demoScene").value_or("");
    if (!recording.demoScene.empty() && recording.demoScene != CommandLine::kFightDemo) {
        error = "\"demoScene\" names no demo";
        return false;
    }
    recording.settingsText = OptionalText(header, "settings");
    recording.boardText = OptionalText(header, "board");
    return true;
}

// The number arrives as a double: floor catches 2.5 and the comparisons catch a NaN. What passes
// is at most 5184000, which a double holds exactly, so the casts to a 64-bit integer lose nothing.
bool IsFrameNumber(const std::optional<double>& number) {
    return number && *number >= 0 && *number <= kMostFrames && std::floor(*number) == *number;
}

/// A pointer's place: on a screen of at most kLargestScreen pixels, or not far off one.
bool IsScreenPosition(const std::optional<double>& number) {
    // Four times 16384 allows -65536 to 65536, so a pointer dragged outside the window still
    // loads. A NaN fails the comparison.
    return number && std::abs(*number) <= 4.0 * kLargestScreen;
}

/// Takes one input line; false with the reason when it is not one.
bool ReadLine(const Json& line, Recording& recording, std::string& error) {
    // Tested first because an end line carries no "f" and would fail the frame check below.
    if (line.contains("end")) {
        const std::optional<double> end = engine::json::GetNumber(line, "end");
        if (!IsFrameNumber(end)) {
            error = "\"end\" is not a frame count from 0 to " + std::to_string(kMostFrames);
            return false;
        }
        // An end below a frame already seen does not shorten the run: after an input at frame 100,
        // an end of 90 leaves 100.
        recording.frames = std::max(recording.frames, static_cast<std::int64_t>(*end));
        return true;
    }
    const std::optional<double> frame = engine::json::GetNumber(line, "f");
    if (!IsFrameNumber(frame)) {
        error = "\"f\" is not a frame number";
        return false;
    }
    Recording::Event event;
    event.frame = static_cast<std::int64_t>(*frame);
    // Equal frames pass, since several inputs can be queued before the same step.
    if (!recording.events.empty() && event.frame < recording.events.back().frame) {
        error = "the frames go backwards";
        return false;
    }
    recording.frames = std::max(recording.frames, event.frame);
    const std::optional<double> x = engine::json::GetNumber(line, "x");
    const std::optional<double> y = engine::json::GetNumber(line, "y");
    if (const auto dt = engine::json::GetNumber(line, "dt")) {
        if (!std::isfinite(*dt) || *dt < 0 || *dt > 60) {
            error = "\"dt\" is not a frame time";
            return false;
        }
        recording.frameTimes.emplace_back(event.frame, static_cast<float>(*dt));
        // An input at frame 41 shows that 41 steps came before it, but a frame time at 41 belongs
        // to the step with that index, so the run counts 42.
        recording.frames = std::max(recording.frames, event.frame + 1);
        return true;
    }
    if (const auto name = engine::json::GetString(line, "pointer")) {
        const std::optional<Action> action = ActionNamed(*name);
        if (!action || !IsScreenPosition(x) || !IsScreenPosition(y)) {
            error = "a pointer line needs \"pointer\" down, move or up and numbers \"x\", \"y\"";
            return false;
        }
        // The kind stays at its default, Pointer; the other branches set their own.
        event.action = *action;
        event.position = engine::Vec2(static_cast<float>(*x), static_cast<float>(*y));
    } else if (const auto key = engine::json::GetString(line, "key")) {
        event.kind = Recording::Event::Kind::Key;
        event.key = *key;
    } else if (const auto changed = engine::json::GetString(line, "keyChange")) {
        const std::optional<bool> down = engine::json::GetBool(line, "down");
        if (!down) {
            error = "a key change needs \"down\" true or false";
            return false;
        }
        event.kind = Recording::Event::Kind::KeyChange;
        event.key = *changed;
        event.down = *down;
    } else if (line.contains("size")) {
        const Json& size = line["size"];
        if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() ||
            !size[1].is_number_integer()) {
            error = "\"size\" is not a screen size";
            return false;
        }
        event.kind = Recording::Event::Kind::ScreenSize;
        // Read as 64 bits and checked against the range first, so the casts to int below cannot
        // cut a value short.
        const std::int64_t width = size[0].get<std::int64_t>();
        const std::int64_t height = size[1].get<std::int64_t>();
        if (width < 1 || height < 1 || width > kLargestScreen || height > kLargestScreen) {
            error = "\"size\" is not a screen size";
            return false;
        }
        event.size = glm::ivec2(static_cast<int>(width), static_cast<int>(height));
    } else {
        error = "the line is no input the recording knows";
        return false;
    }
    recording.events.push_back(std::move(event));
    return true;
}

}  // namespace

Json Recording::Header(const CommandLine& options, const std::optional<std::string>& settingsText,
                       const std::optional<std::string>& boardText) {
    Json header{{kFormatKey, kVersion},
                {"seed", options.seed ? Json(*options.seed) : Json(nullptr)},
                {"width", options.width},
                {"height", options.height},
                {"dev", options.dev},
                {"demo", options.demo},
                {"demoScene", options.demoScene}};
    // JSON escapes the line breaks inside a stored text, so a whole file fits in the header's
    // single line.
    header["settings"] = settingsText ? Json(*settingsText) : Json(nullptr);
    header["board"] = boardText ? Json(*boardText) : Json(nullptr);
    return header;
}

Json Recording::PointerLine(std::int64_t frame, Action action, const engine::Vec2& position) {
    return Json{
        {"f", frame}, {"pointer", ActionName(action)}, {"x", position.x}, {"y", position.y}};
}

Json Recording::KeyLine(std::int64_t frame, const std::string& key) {
    return Json{{"f", frame}, {"key", key}};
}

Json Recording::KeyChangeLine(std::int64_t frame, const std::string& key, bool down) {
    return Json{{"f", frame}, {"keyChange", key}, {"down", down}};
}

// Width comes first, the order in which ReadLine takes the pair apart.
Json Recording::ScreenSizeLine(std::int64_t frame, glm::ivec2 size) {
    return Json{{"f", frame}, {"size", Json::array({size.x, size.y})}};
}

Json Recording::FrameTimeLine(std::int64_t frame, float frameTime) {
    return Json{{"f", frame}, {"dt", frameTime}};
}

Json Recording::EndLine(std::int64_t frames) {
    return Json{{"end", frames}};
}

std::optional<Recording> Recording::Load(const std::filesystem::path& file, std::string& error) {
    const engine::FileRead stored = engine::FileSystem::ReadRegular(file, kMostRecordingBytes);
    if (stored.status != engine::FileRead::Status::Read) {
        error = "cannot read the recording " + file.string() + ": " +
                (stored.error.empty() ? "there is no such file" : stored.error);
        return std::nullopt;
    }
    Recording recording;
    int number = 1;
    const std::string_view all = stored.text;
    for (std::size_t start = 0; start < all.size();) {
        // Without a final newline find gives npos, which min turns into the end of the text. With
        // 10 bytes and a newline at 4, the lines are bytes 0 to 3 and 5 to 9, and start ends at
        // 11. If the last byte is a newline, start lands on the size and no empty line is read.
        const std::size_t end = std::min(all.find('\n', start), all.size());
        const std::optional<Json> line =
            engine::json::Parse(std::string(all.substr(start, end - start)));
        start = end + 1;
        // This reason stands when the text does not parse or is no object, as with a blank line
        // between two inputs; otherwise the reader that fails replaces it.
        std::string reason = "it is not a JSON object";
        const bool read = line && line->is_object() &&
                          (number == 1 ? ReadHeader(*line, recording, reason)
                                       : ReadLine(*line, recording, reason));
        if (!read) {
            error = file.string() + " line " + std::to_string(number) + ": " + reason;
            return std::nullopt;
        }
        ++number;
    }
    // The number rises after each accepted line, so it is still 1 only when the loop found no line
    // at all.
    if (number == 1) {
        error = file.string() + " is empty: it is not a recording";
        return std::nullopt;
    }
    return recording;
}

}  // namespace app
