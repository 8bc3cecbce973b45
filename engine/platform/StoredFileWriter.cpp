#include "engine/platform/StoredFileWriter.h"

#include <chrono>

#include "engine/platform/IdleWork.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace engine {

bool StoredFileWriter::HasThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;
#else
    return true;
#endif
}

StoredFileWriter& StoredFileWriter::Instance() {
    static StoredFileWriter writer;
    return writer;
}

StoredFileWriter::~StoredFileWriter() {
    SetThreaded(false);
}

namespace {
constexpr const char* kIdleOwner = "stored files";
}  // namespace

void StoredFileWriter::SetThreaded(bool threaded) {
    if (!HasThreads()) {
        if (!threaded) {
            WriteWaitingNow();
        }
        afterFrames_ = threaded && IdleWork::Available();
        return;
    }
    if (threaded == Threaded()) {
        return;
    }
    if (threaded) {
        stop_ = false;
        thread_ = std::thread([this] { Run(); });
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void StoredFileWriter::Commit(StoredFileJournal& journal,
                              std::vector<StoredFileJournal::Entry> entries) {
    if (afterFrames_) {
        // Without threads there is no lock to take: the frames and the writing are one thread.
        // The wait counts from the oldest commit waiting, so saves at every frame still land.
        if (!pending_) {
            framesWaited_ = 0;
        }
        pending_ = Batch{&journal, std::move(entries)};
        if (!IdleWork::Waiting(kIdleOwner)) {
            IdleWork::Start(kIdleOwner, [this](double left) { return WriteAfterFrame(left); });
        }
        return;
    }
    if (!Threaded()) {
        journal.Commit(entries);
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        pending_ = Batch{&journal, std::move(entries)};
    }
    wake_.notify_one();
}

bool StoredFileWriter::WriteAfterFrame(double millisecondsLeft) {
    if (!pending_) {
        return false;
    }
    const bool leavesTime = millisecondsLeft > 0.0 && millisecondsLeft >= lastWriteMilliseconds_;
    if (!leavesTime && ++framesWaited_ < kMostFramesWaited) {
        return true;
    }
    WriteWaitingNow();
    return false;
}

void StoredFileWriter::WriteWaitingNow() {
    if (!pending_) {
        return;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    Batch batch = std::move(*pending_);
    pending_.reset();
    batch.journal->Commit(batch.entries);
    lastWriteMilliseconds_ =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void StoredFileWriter::WaitUntilWritten() {
    if (!HasThreads()) {
        WriteWaitingNow();
        return;
    }
    std::unique_lock lock(mutex_);
    written_.wait(lock, [this] { return !pending_ && !writing_; });
}

void StoredFileWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return pending_ || stop_; });
        if (!pending_) {
            return;  // stopped with nothing left to write
        }
        Batch batch = std::move(*pending_);
        pending_.reset();
        writing_ = true;
        lock.unlock();
        batch.journal->Commit(batch.entries);
        lock.lock();
        writing_ = false;
        written_.notify_all();
    }
}

}  // namespace engine

#ifdef __EMSCRIPTEN__
/// The page calls this before it copies the data folder into the browser's storage (a hidden or
/// closed page): a commit still waiting for a frame is written first.
extern "C" EMSCRIPTEN_KEEPALIVE void mergelings_write_files_now() {
    engine::StoredFileWriter::Instance().WaitUntilWritten();
}
#endif
