#pragma once

#include <optional>

#include "engine/platform/StoredFileJournal.h"

namespace engine {

/// Something kept on disk whose changes are written once per player action: a change only
/// marks it, and the frame loop commits everything at the end of the frame that made the
/// change (see Services::Attach), as does quitting. Owners that outlive every scene (the
/// board's save file) take part without registering with each one. After a failed commit it
/// waits for the next change (or a flush) before it tries again, so a read-only disk costs one
/// attempt, not one per frame.
///
/// One commit holds the texts of every live Persistable, in persist order (the lower rank
/// first), and goes through one journal (StoredFileJournal): the disk holds the state before a
/// player's action or after it, never the board of one and the coins of the other. Commits are
/// written by the StoredFileWriter, on its thread when it has one.
class Persistable {
  public:
    static constexpr int kOwnedThingsRank = 0;
    static constexpr int kSettingsRank = 100;

    explicit Persistable(int rank = kOwnedThingsRank);
    virtual ~Persistable();
    Persistable(const Persistable&) = delete;
    Persistable& operator=(const Persistable&) = delete;

    /// Commits when any live Persistable changed since its last commit and no commit failed
    /// since that change (at the end of a frame; at quit, after the scene is torn down).
    static void PersistAllChanged();
    /// Commits when any live Persistable holds a change not on disk, or once more after a
    /// failure, and waits until it is written (quit).
    static void PersistAllUnsaved();
    /// The journal commits go through; null: the files are written directly, one by one.
    static void UseJournal(StoredFileJournal* journal);
    static StoredFileJournal* Journal();
    /// Whether the last commit failed: what the player did since is not on disk.
    static bool Failing();

    void MarkChanged();
    bool HasUnsavedChanges() const { return changed_; }
    /// Commits when this changed and no commit failed since that change.
    void PersistIfChanged();
    /// Commits now, whatever changed; false when the commit failed (a commit handed to the
    /// writer thread counts as done).
    bool PersistNow();

  protected:
    /// The file and the whole text it must hold now; nothing when this keeps nothing on disk
    /// (a store in memory only, or nothing known yet).
    virtual std::optional<StoredFileJournal::Entry> TextToStore() = 0;

  private:
    static bool CommitAll();

    int rank_;
    bool changed_ = false;
    bool failedSinceChange_ = false;
};

}  // namespace engine
