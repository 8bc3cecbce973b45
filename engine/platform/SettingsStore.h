#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/platform/Persistable.h"
#include "engine/platform/StoredFile.h"

namespace engine {

/// The key-value settings store: string keys, 32-bit integer values. Kept in a JSON file in the
/// persistent data folder, with a last good copy beside it (StoredFile). Writes of a frame are
/// persisted at the end of that frame, after the files that hold what the player owns
/// (Persistable); Flush persists at once.
class SettingsStore : public Persistable {
public:
    static constexpr const char* kFileName = "settings.json";

    /// A store backed by the file in folder; an empty folder keeps the store in memory only.
    explicit SettingsStore(std::filesystem::path folder = {});

    bool HasKey(const std::string& key) const { return values_.contains(key); }
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    /// Writes the store to its file now, after the changed files of what the player owns.
    bool Flush();
    /// How many times the store was written to its file, and how many of them were flushes.
    int WriteCount() const { return file_ ? file_->WriteCount() : 0; }
    int FlushCount() const { return flushCount_; }
    std::filesystem::path FilePath() const { return file_ ? file_->Path() : std::filesystem::path(); }

protected:
    bool Persist() override;

private:
    bool Read(const std::string& text);

    std::optional<StoredFile> file_;
    std::map<std::string, int> values_;
    int flushCount_ = 0;
};

}  // namespace engine
