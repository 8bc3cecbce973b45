#pragma once

namespace engine {

/// Something kept on disk whose changes are written once per player action: a change only
/// marks it, and the frame loop writes everything marked at the end of the frame that made the
/// change (the scene's persist slots, see Services::Attach), as does quitting. Owners that
/// outlive every scene (the board's save file) take part without registering with each one.
/// After a failed write it waits for the next change (or a flush) before it tries again, so a
/// read-only disk costs one attempt, not one per frame.
///
/// Every live Persistable takes part, in persist order: the lower rank first. What the player
/// owns is written before the store that holds what it cost, so a kill between the two writes
/// can leave a bought monster with its price not yet taken, never a price taken for nothing.
class Persistable {
public:
    static constexpr int kOwnedThingsRank = 0;
    static constexpr int kSettingsRank = 100;

    explicit Persistable(int rank = kOwnedThingsRank);
    virtual ~Persistable();
    Persistable(const Persistable&) = delete;
    Persistable& operator=(const Persistable&) = delete;

    /// Writes every live Persistable that changed since its last write, in persist order (at
    /// quit, after the scene is torn down).
    static void PersistAllChanged();
    /// The same for those of one rank only (the frame loop's persist slots).
    static void PersistChanged(int rank);

    void MarkChanged();
    bool HasUnsavedChanges() const { return changed_; }
    /// Writes when something changed and no write failed since that change.
    void PersistIfChanged();
    /// Writes now, whatever changed; false when the write failed.
    bool PersistNow();

protected:
    /// Writes the current state; false when it could not.
    virtual bool Persist() = 0;

private:
    int rank_;
    bool changed_ = false;
    bool failedSinceChange_ = false;
};

}  // namespace engine
