#include "engine/platform/StoredFileWriter.h"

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

void StoredFileWriter::SetThreaded(bool threaded) {
    if (threaded == Threaded() || (threaded && !HasThreads())) {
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

void StoredFileWriter::WaitUntilWritten() {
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
