#pragma once

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/StoredFile.h"

namespace engine {

/// The one commit point of the stored files of a data folder. One player action may change
/// several files (the board and the coins); a commit first replaces a small journal holding the
/// new text of every file atomically, then writes the files one by one, then removes the
/// journal. A journal found at start (the run was killed, or a write failed, between the two
/// steps) is applied before any file is read. Whatever write fails and wherever a kill lands,
/// the files read at the next start hold the texts of one commit: never a mix of two.
class StoredFileJournal {
  public:
    static constexpr const char* kFileName = "journal.json";

    /// One file of a commit and the whole text it must hold.
    struct Entry {
        StoredFile* file;
        std::string text;
    };

    /// The journal of folder, with what a stopped run left there applied (ApplyLeftOver); an
    /// empty folder has none, and a commit writes its files directly.
    explicit StoredFileJournal(std::filesystem::path folder);
    StoredFileJournal(const StoredFileJournal&) = delete;
    StoredFileJournal& operator=(const StoredFileJournal&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    /// Applies the journal a run left behind (the constructor does). One that cannot be read, or
    /// names a file outside the folder, is kept aside; one whose files cannot all be written is
    /// kept aside too (the files then still hold the commit before it, whole), so that a later
    /// commit cannot mix with it.
    void ApplyLeftOver();

    /// Makes the entries' texts the files' content, in the entries' order. False when a step
    /// failed: the disk then holds the previous commit, or this one in the journal.
    bool Commit(const std::vector<Entry>& entries);

    /// Whether the last commit failed, so that what the player did since is not on disk. Read
    /// on any thread while the writer thread commits.
    bool Failing() const { return failing_.load(); }

    /// The text a journal found at start holds for file when it could not be written there:
    /// the file is read from it, so that the game goes on from that commit, whole.
    static std::optional<std::string> UnappliedText(const std::filesystem::path& file);

  private:
    struct Pending {
        std::filesystem::path relative;
        std::string text;
    };

    bool Parse(const std::string& text, std::vector<Pending>& pending) const;
    void KeepAside(const std::string& reason);
    bool WriteJournal(const std::vector<Pending>& pending);
    bool ApplyAll(std::vector<Pending>& pending, const std::vector<Entry>& entries);
    std::vector<Pending> Merged(const std::vector<Entry>& entries) const;
    void SetFailing(bool failing, const std::string& cause);

    std::filesystem::path folder_;
    std::filesystem::path path_;
    /// Texts of a commit whose journal stands but whose files were not all written yet.
    std::vector<Pending> unapplied_;
    std::atomic<bool> failing_ = false;
    std::string lastError_;
};

}  // namespace engine
