/*
 * Holds string-keyed integers in a map and carries them to and from a JSON file. Text comes in
 * through the constructor's Load, which calls Read and so Parse, and goes out through TextToStore,
 * which hands over the whole map as text. The setters touch only the map and mark the store
 * changed; writing waits for a commit, which Flush makes now or leaves to the end of the frame.
 */
#include "engine/platform/SettingsStore.h"

#include "engine/core/Log.h"
#include "engine/platform/Json.h"

namespace engine {

SettingsStore::SettingsStore(std::filesystem::path folder, Ranges ranges)
    : Persistable(kSettingsRank), ranges_(std::move(ranges)) {
    // Without a folder file_ stays empty, so TextToStore has nothing to hand over.
    if (folder.empty()) {
        return;
    }
    file_.emplace(folder / kFileName, "settings file");
    const StoredFile::Source source =
        file_->Load([this](const std::string& text) { return Read(text); });
    if (source == StoredFile::Source::LastGood) {
        MarkChanged();  // the file itself is gone or kept aside: write it again
    }
}

std::optional<SettingsStore::Values> SettingsStore::Parse(const std::string& text,
                                                          const Ranges& ranges) {
    const std::optional<Json> parsed = json::Parse(text);
    if (!parsed || !parsed->is_object()) {
        return std::nullopt;
    }
    Values values;
    for (const auto& [key, value] : parsed->items()) {
        const std::optional<int> number = json::AsInt(value);
        const auto range = ranges.find(key);
        // Both ends pass: with a range of 0 to 10, 10 is kept and 11 rejects the whole text, not
        // just its key. A key without a range need only be an integer.
        if (!number || (range != ranges.end() &&
                        (*number < range->second.lowest || *number > range->second.highest))) {
            Log::Warning("Settings key " + key + " holds " + json::Dump(value, -1) +
                         ", not a value it can hold.");
            return std::nullopt;
        }
        values[key] = *number;
    }
    return values;
}

std::string SettingsStore::TextOf(const Values& values) {
    Json document = Json::object();
    for (const auto& [key, value] : values) {
        document[key] = value;
    }
    return json::Dump(document, 4) + "\n";
}

bool SettingsStore::Read(const std::string& text) {
    std::optional<Values> values = Parse(text, ranges_);
    // A rejected text leaves the map as it was, so Load can offer the next source.
    if (values) {
        values_ = std::move(*values);
    }
    return values.has_value();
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
    if (flushesAtFrameEnd_) {
        // True here means only that the commit is due, not that it succeeded.
        MarkChanged();  // the end of the frame commits it, even after an earlier failure
        return true;
    }
    return PersistNow();
}

std::optional<StoredFileJournal::Entry> SettingsStore::TextToStore() {
    if (!file_) {
        return std::nullopt;
    }
    // The entry points into this store, so it must not outlive it.
    return StoredFileJournal::Entry{&*file_, TextOf(values_)};
}

}  // namespace engine
