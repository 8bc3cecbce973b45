#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/platform/StoredFileJournal.h"

namespace engine {

/// Takes the writing and syncing of the stored files off the frame. The frame hands over the
/// whole texts of a commit; one writer thread commits them through the journal, in order. A
/// commit still waiting when a newer one comes is replaced by it: each holds every file's whole
/// text, so only a state in between is skipped, and the disk still moves from one whole commit
/// to the next. Without threads (a browser build without them) every commit is written at once,
/// on the caller's thread.
class StoredFileWriter {
  public:
    /// Whether this build can write on a thread of its own.
    static bool HasThreads();
    static StoredFileWriter& Instance();

    ~StoredFileWriter();

    /// Commits on the writer thread from now on (where the build has threads), or, with false,
    /// at once: waits for the thread's work and ends it.
    void SetThreaded(bool threaded);
    bool Threaded() const { return thread_.joinable(); }

    /// Commits the entries through journal: handed to the thread, or at once. The files and the
    /// journal must stay until the commit is done (WaitUntilWritten).
    void Commit(StoredFileJournal& journal, std::vector<StoredFileJournal::Entry> entries);
    /// Returns once every commit handed over is written (or has failed).
    void WaitUntilWritten();

  private:
    struct Batch {
        StoredFileJournal* journal;
        std::vector<StoredFileJournal::Entry> entries;
    };

    StoredFileWriter() = default;
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::optional<Batch> pending_;
    bool writing_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace engine
