#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace engine {

/// The key-value settings store: string keys, 32-bit integer values. Kept in a JSON file in the
/// persistent data folder. Writes of a frame are persisted at the end of that frame
/// (PersistIfChanged, called by the frame loop); Flush persists at once.
class SettingsStore {
public:
    static constexpr const char* kFileName = "settings.json";

    /// A store backed by the file in folder; an empty folder keeps the store in memory only.
    explicit SettingsStore(std::filesystem::path folder = {});

    bool HasKey(const std::string& key) const { return values_.contains(key); }
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    /// Writes the store to its file now.
    bool Flush();
    /// Writes the store when something changed since the last write.
    void PersistIfChanged();
    bool HasUnsavedChanges() const { return dirty_; }
    /// How many times the store was written to its file, and how many of them were flushes.
    int WriteCount() const { return writeCount_; }
    int FlushCount() const { return flushCount_; }
    const std::filesystem::path& FilePath() const { return path_; }

private:
    void Load();
    bool Write();

    std::filesystem::path path_;
    std::map<std::string, int> values_;
    bool dirty_ = false;
    int writeCount_ = 0;
    int flushCount_ = 0;
};

}  // namespace engine
