/*
 * Keeps a registry of live objects and writes their texts together. Constructing an object
 * registers it and destroying it removes it; MarkChanged only sets flags, and the Persist calls
 * decide whether CommitAll runs. CommitAll collects a text from each registered object, changed or
 * not, and passes them to the writer as one batch, then settles the flags from the outcome.
 */
#include "engine/platform/Persistable.h"

#include <algorithm>
#include <vector>

#include "engine/platform/StoredFileWriter.h"

namespace engine {
namespace {

/// The live ones in registration order; main thread only.
std::vector<Persistable*>& Registry() {
    static std::vector<Persistable*> registry;
    return registry;
}

StoredFileJournal*& CurrentJournal() {
    static StoredFileJournal* journal = nullptr;
    return journal;
}

/// Commits without a journal (no data folder was given): the files one by one, in order.
StoredFileJournal& DirectWrites() {
    static StoredFileJournal direct{std::filesystem::path()};
    return direct;
}

}  // namespace

Persistable::Persistable(int rank) : rank_(rank) {
    Registry().push_back(this);
}

Persistable::~Persistable() {
    std::erase(Registry(), this);
}

void Persistable::UseJournal(StoredFileJournal* journal) {
    CurrentJournal() = journal;
}

StoredFileJournal* Persistable::Journal() {
    return CurrentJournal() ? CurrentJournal() : &DirectWrites();
}

bool Persistable::Failing() {
    return Journal()->Failing();
}

void Persistable::PersistAllChanged() {
    const std::vector<Persistable*>& live = Registry();
    // An object whose commit failed does not ask again by itself, but a fresh change in another
    // one starts a commit that carries its text too.
    const bool due = std::any_of(live.begin(), live.end(), [](const Persistable* each) {
        return each->changed_ && !each->failedSinceChange_;
    });
    if (due) {
        CommitAll();
    }
}

void Persistable::PersistAllUnsaved() {
    StoredFileWriter& writer = StoredFileWriter::Instance();
    // Handing a commit to the thread already cleared the changed flags, so only after this wait
    // can Failing() tell how it ended.
    writer.WaitUntilWritten();
    const std::vector<Persistable*>& live = Registry();
    const bool unsaved = std::any_of(live.begin(), live.end(),
                                     [](const Persistable* each) { return each->changed_; });
    if (unsaved || Journal()->Failing()) {
        CommitAll();  // after a failure, once more
        writer.WaitUntilWritten();
    }
}

bool Persistable::CommitAll() {
    // Sorts a copy, so the registry keeps its registration order. Equal ranks stay in that order:
    // ranks 100, 0, 0 registered as A, B, C commit as B, C, A.
    std::vector<Persistable*> ordered = Registry();
    std::stable_sort(
        ordered.begin(), ordered.end(),
        [](const Persistable* a, const Persistable* b) { return a->rank_ < b->rank_; });
    std::vector<StoredFileJournal::Entry> entries;
    for (Persistable* each : ordered) {
        if (std::optional<StoredFileJournal::Entry> entry = each->TextToStore()) {
            entries.push_back(std::move(*entry));
        }
    }
    StoredFileWriter& writer = StoredFileWriter::Instance();
    const bool handedOver = writer.Threaded();
    writer.Commit(*Journal(), std::move(entries));
    // A commit on the thread has every file's whole text: a failure there is tried again with
    // the next change, whichever file changes.
    const bool committed = handedOver || !Journal()->Failing();
    for (Persistable* each : ordered) {
        each->failedSinceChange_ = !committed && each->changed_;
        each->changed_ = !committed && each->changed_;
    }
    return committed;
}

void Persistable::MarkChanged() {
    changed_ = true;
    failedSinceChange_ = false;
}

void Persistable::PersistIfChanged() {
    if (!changed_ || failedSinceChange_) {
        return;
    }
    CommitAll();
}

bool Persistable::PersistNow() {
    // Set first so that a failed commit leaves this object marked as unsaved, even if nothing had
    // changed.
    changed_ = true;
    return CommitAll();
}

}  // namespace engine
