/*
 * Keeps integer settings in a map that is filled once from a JSON file and written back whole.
 * Changes only mark the store; the write comes later through Persist, at the end of the frame or
 * on Flush.
 */
#include "engine/platform/SettingsStore.h"

#include "engine/core/Log.h"
#include "engine/platform/Json.h"

namespace engine {

SettingsStore::SettingsStore(std::filesystem::path folder) : Persistable(kSettingsRank) {
    // Without a folder file_ stays empty, and Persist then succeeds without writing.
    if (folder.empty()) {
        return;
    }
    file_.emplace(folder / kFileName, "settings file");
    // Read may run twice, for the file and then its copy. If neither is accepted, values_ stays
    // empty and GetInt answers with its defaults.
    const StoredFile::Source source =
        file_->Load([this](const std::string& text) { return Read(text); });
    if (source == StoredFile::Source::LastGood) {
        MarkChanged();  // the file itself is gone or kept aside: write it again
    }
}

bool SettingsStore::Read(const std::string& text) {
    const std::optional<Json> parsed = json::Parse(text);
    if (!parsed || !parsed->is_object()) {
        return false;
    }
    // Cleared only once the text has proved to be an object, so a rejected text changes nothing.
    values_.clear();
    for (const auto& [key, value] : parsed->items()) {
        if (const std::optional<int> number = json::AsInt(value)) {
            values_[key] = *number;
        } else {
            Log::Warning("Settings key " + key + " is not a 32-bit integer and was dropped");
        }
    }
    return true;
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    const auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

void SettingsStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
    MarkChanged();
}

void SettingsStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) > 0) {
        MarkChanged();
    }
}

void SettingsStore::DeleteAll() {
    values_.clear();
    MarkChanged();
}

bool SettingsStore::Flush() {
    ++flushCount_;
    // The order of the end of the frame holds for a flush too: what the player owns first.
    Persistable::PersistChanged(kOwnedThingsRank);
    // The result covers the settings alone, not the files persisted just before.
    return PersistNow();
}

bool SettingsStore::Persist() {
    if (!file_) {
        return true;
    }
    Json document = Json::object();
    for (const auto& [key, value] : values_) {
        document[key] = value;
    }
    return file_->Write(json::Dump(document, 4) + "\n");
}

}  // namespace engine
