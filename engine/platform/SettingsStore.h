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
/// persisted at the end of that frame, in one commit with the files that hold what the player
/// owns (Persistable); Flush commits at once. A file holding a value that is not a 32-bit
/// integer, or one outside its key's range, is broken: kept aside, its last good copy read.
class SettingsStore : public Persistable {
  public:
    static constexpr const char* kFileName = "settings.json";

    /// The values a key may hold in the file, both ends included.
    struct Range {
        int lowest;
        int highest;
    };
    using Ranges = std::map<std::string, Range>;

    using Values = std::map<std::string, int>;
    /// The values of a settings file's text; nothing when the text is broken: not a JSON
    /// object, or a member that is not a 32-bit integer or lies outside its key's range.
    static std::optional<Values> Parse(const std::string& text, const Ranges& ranges);
    /// The text of a settings file holding values.
    static std::string TextOf(const Values& values);

    /// A store backed by the file in folder; an empty folder keeps the store in memory only.
    explicit SettingsStore(std::filesystem::path folder = {}, Ranges ranges = {});

    bool HasKey(const std::string& key) const { return values_.contains(key); }
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    /// Commits the store with the files of what the player owns: now, or at the end of the
    /// frame once the store serves a running scene (SetFlushesAtFrameEnd). A flush in the middle
    /// of a player's action (a merge whose monster is still in the hand) must not put half of it
    /// on disk. False when a commit made now failed.
    bool Flush();
    void SetFlushesAtFrameEnd(bool atFrameEnd) { flushesAtFrameEnd_ = atFrameEnd; }
    /// Whether the file (or a copy of it) was found at start: a run before this one kept it.
    bool FoundOnDisk() const { return file_ && file_->FoundOnDisk(); }
    /// How many times the store was written to its file, and how many of them were flushes.
    int WriteCount() const { return file_ ? file_->WriteCount() : 0; }
    int FlushCount() const { return flushCount_; }
    std::filesystem::path FilePath() const {
        return file_ ? file_->Path() : std::filesystem::path();
    }

  protected:
    std::optional<StoredFileJournal::Entry> TextToStore() override;

  private:
    bool Read(const std::string& text);

    Ranges ranges_;
    std::optional<StoredFile> file_;
    Values values_;
    int flushCount_ = 0;
    bool flushesAtFrameEnd_ = false;
};

}  // namespace engine
