#include <string>

#include "engine/platform/Json.h"
#include "engine/platform/SettingsStore.h"
#include "fuzz/FuzzTargets.h"

namespace fuzz {
namespace {

/// Whether the text is a JSON object whose members all hold 32-bit integers: the settings
/// files the store takes in. Any other text is a broken file, kept aside by the store.
bool IsAWholeSettingsFile(const std::string& text) {
    const std::optional<engine::Json> json = engine::json::Parse(text);
    if (!json || !json->is_object()) {
        return false;
    }
    for (const auto& [key, value] : json->items()) {
        if (!engine::json::AsInt(value)) {
            return false;
        }
    }
    return true;
}

}  // namespace

/// The settings file's reader and writer in memory: what the store takes from a file and what
/// it writes back are the same values, and every broken text is refused whole. The file's
/// own handling (kept aside, last good copy) is the stored-file tests' part.
int SettingsFile(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<engine::SettingsStore::Values> values =
        engine::SettingsStore::Parse(text, {});
    Require(values.has_value() == IsAWholeSettingsFile(text),
            "a text is taken exactly when every member holds a 32-bit integer");
    if (!values) {
        return 0;
    }
    const std::optional<engine::Json> json = engine::json::Parse(text);
    for (const auto& [key, value] : json->items()) {
        // A repeated key reads as its last value, as the JSON reader keeps it.
        Require(values->contains(key) && values->at(key) == *engine::json::AsInt(value),
                "every member is read with its own value");
    }
    const std::optional<engine::SettingsStore::Values> again =
        engine::SettingsStore::Parse(engine::SettingsStore::TextOf(*values), {});
    Require(again == values, "a written settings file reads back with the same values");
    const engine::SettingsStore::Ranges positive{{"Score", {0, 100}}};
    const std::optional<engine::SettingsStore::Values> bounded =
        engine::SettingsStore::Parse(text, positive);
    const bool inRange =
        !values->contains("Score") || (values->at("Score") >= 0 && values->at("Score") <= 100);
    Require(bounded.has_value() == inRange, "a value outside its range breaks the file");
    return 0;
}

}  // namespace fuzz
