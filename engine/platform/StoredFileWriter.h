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
/// to the next. Without threads (a browser build without them) a commit waits, the same way, for
/// a frame that leaves time to write it (at most kMostFramesWaited frames), or is written at once
/// where there are no frames to wait for.
class StoredFileWriter {
  public:
    /// Whether this build can write on a thread of its own.
    static bool HasThreads();
    static StoredFileWriter& Instance();

    ~StoredFileWriter();

    /// A commit written after the frames waits at most this many frames for one that leaves
    /// time for it.
    static constexpr int kMostFramesWaited = 10;

    /// Commits off the frame from now on: on the writer thread, or after the frames where the
    /// build has no threads. With false, at once: writes what waits (and ends the thread).
    void SetThreaded(bool threaded);
    /// Whether commits are written off the frame.
    bool Threaded() const { return thread_.joinable() || afterFrames_; }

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
    /// After a frame: writes the waiting commit if the frame left the time the last one took,
    /// or it waited long enough; answers whether it still waits.
    bool WriteAfterFrame(double millisecondsLeft);
    void WriteWaitingNow();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::optional<Batch> pending_;
    bool writing_ = false;
    bool stop_ = false;
    std::thread thread_;
    bool afterFrames_ = false;
    int framesWaited_ = 0;
    double lastWriteMilliseconds_ = 0.0;
};

}  // namespace engine
