#include "engine/platform/SettingsStore.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Json.h"

namespace engine {

SettingsStore::SettingsStore(std::filesystem::path folder) {
    if (!folder.empty()) {
        path_ = folder / kFileName;
        Load();
    }
}

void SettingsStore::Load() {
    const std::optional<std::string> text = AtomicFile::Read(path_);
    if (!text) {
        return;
    }
    const std::optional<Json> parsed = json::Parse(*text);
    if (!parsed || !parsed->is_object()) {
        const std::filesystem::path aside = AtomicFile::MoveAside(path_);
        Log::Error("The settings file " + path_.string() +
                   " could not be read and was moved to " + aside.string() +
                   "; starting with empty settings");
        return;
    }
    for (const auto& [key, value] : parsed->items()) {
        if (const std::optional<int> number = json::GetInt(*parsed, key.c_str())) {
            values_[key] = *number;
        } else {
            Log::Warning("Settings key " + key + " is not a 32-bit integer and was dropped");
        }
    }
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    const auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

void SettingsStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
    dirty_ = true;
}

void SettingsStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) > 0) {
        dirty_ = true;
    }
}

void SettingsStore::DeleteAll() {
    values_.clear();
    dirty_ = true;
}

bool SettingsStore::Flush() {
    ++flushCount_;
    return Write();
}

bool SettingsStore::Write() {
    if (path_.empty()) {
        dirty_ = false;
        return true;
    }
    Json document = Json::object();
    for (const auto& [key, value] : values_) {
        document[key] = value;
    }
    ++writeCount_;
    const bool written = AtomicFile::Write(path_, json::Dump(document, 4) + "\n");
    if (written) {
        dirty_ = false;
    }
    return written;
}

void SettingsStore::PersistIfChanged() {
    if (dirty_) {
        Write();
    }
}

}  // namespace engine
