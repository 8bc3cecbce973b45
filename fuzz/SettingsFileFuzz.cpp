#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Json.h"
#include "engine/platform/SettingsStore.h"
#include "fuzz/FuzzTargets.h"

namespace fuzz {
namespace {

/// The key the target writes after reading, so that the flush has something to write.
constexpr const char* kWrittenKey = "fuzz.written";

/// The members of the text that a store must keep: those holding a 32-bit integer.
std::map<std::string, int> IntegerMembers(const std::string& text) {
    std::map<std::string, int> members;
    const std::optional<engine::Json> json = engine::json::Parse(text);
    if (!json || !json->is_object()) {
        return members;
    }
    for (const auto& [key, value] : json->items()) {
        if (const std::optional<int> number = engine::json::AsInt(value)) {
            members[key] = *number;
        }
    }
    return members;
}

void RequireHolds(const engine::SettingsStore& store, const std::map<std::string, int>& members,
                  const char* promise) {
    for (const auto& [key, value] : members) {
        Require(store.HasKey(key) && store.GetInt(key) == value, promise);
    }
}

}  // namespace

int SettingsFile(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder =
        engine::DataFolder::MakeTemporary("mergelings-fuzz-settings");
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ofstream(folder / engine::SettingsStore::kFileName, std::ios::binary) << text;

    std::map<std::string, int> members = IntegerMembers(text);
    {
        engine::SettingsStore store(folder);
        RequireHolds(store, members, "every 32-bit integer member is read with its own value");
        store.SetInt(kWrittenKey, 1);  // a change, so the flush really writes
        Require(store.Flush(), "the settings file is written");
    }
    // The input may hold the marker key itself; the write above replaced its value.
    members.erase(kWrittenKey);
    engine::SettingsStore again(folder);
    RequireHolds(again, members, "a written settings file reads back with the same values");
    Require(again.GetInt(kWrittenKey) == 1, "a value set before the flush reads back");
    return 0;
}

}  // namespace fuzz
