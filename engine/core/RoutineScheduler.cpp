/*
 * Starts, resumes and ends coroutines on behalf of their owners. An awaiter writes its wait into
 * the promise, and each resume pass picks the entries whose wait has come due. entries_ owns the
 * records and byId_ indexes those not yet ended. Kill ends a routine but leaves its record in
 * place, so loops over entries_ stay valid until Collect erases it between passes.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/FrameClock.h"

namespace engine {
namespace {
// Seconds waits end at the first frame whose clock reaches the deadline, allowing for the
// rounding of summed frame times.
constexpr double kTimeTolerance = 1e-5;
}  // namespace

void RoutineAwaiter::await_suspend(Routine::Handle handle) {
    Routine::promise_type& promise = handle.promise();
    RoutineWait& wait = promise.wait;
    wait.kind = kind;
    wait.condition = std::move(condition);
    // Without a scheduler there is no clock to read, so a seconds wait leaves the deadline as it
    // was.
    if (promise.scheduler) {
        const FrameClock& clock = promise.scheduler->Clock();
        if (kind == RoutineWait::Kind::GameSeconds) {
            wait.deadline = clock.PreciseTime() + seconds;
        } else if (kind == RoutineWait::Kind::RealSeconds) {
            wait.deadline = clock.PreciseRealTime() + seconds;
        }
    }
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : entries_) {
        if (entry->handle) {
            entry->handle.destroy();
        }
    }
}

RoutineHandle RoutineScheduler::Start(const void* owner, Routine routine, bool stopOnDisable) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return {};
    }
    // Set before the first Resume, since await_suspend reads the clock through it.
    handle.promise().scheduler = this;
    auto entry = std::make_unique<Entry>(Entry{nextId_++, owner, handle, stopOnDisable});
    Entry& ref = *entry;
    byId_[ref.id] = &ref;
    entries_.push_back(std::move(entry));
    Resume(ref);
    // A routine that ran to its end without waiting is already dead, so the caller gets an empty
    // handle.
    return ref.dead ? RoutineHandle{} : RoutineHandle{ref.id, ref.life};
}

void RoutineScheduler::Resume(Entry& entry) {
    entry.running = true;
    // The old wait is cleared first; the next co_await fills it in again.
    entry.handle.promise().wait = {};
    entry.handle.resume();
    entry.running = false;
    if (entry.dead || entry.handle.done()) {
        Kill(entry);
    }
}

// May be called from within the routine it ends. The frame of a running coroutine must not be
// destroyed, so then only the marks are set, and Resume calls Kill again once it suspends.
void RoutineScheduler::Kill(Entry& entry) {
    entry.dead = true;
    entry.life.reset();
    byId_.erase(entry.id);
    if (!entry.running && entry.handle) {
        entry.handle.destroy();
        entry.handle = {};
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    // An ended or default handle finds no entry: ids start at 1 and a default handle holds 0.
    auto found = byId_.find(handle.id_);
    if (found != byId_.end()) {
        Kill(*found->second);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return byId_.contains(handle.id_);
}

void RoutineScheduler::StopAll(const void* owner, bool includeAsync) {
    for (auto& entry : entries_) {
        if (!entry->dead && entry->owner == owner && (includeAsync || entry->stopOnDisable)) {
            Kill(*entry);
        }
    }
}

template <class Predicate>
void RoutineScheduler::ResumeMatching(Predicate ready) {
    // Index loop over the count at the start: routines started meanwhile wait for the next pass.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The entry sits behind a unique_ptr, so this reference survives entries_ growing during
        // Resume.
        Entry& entry = *entries_[i];
        if (!entry.dead && !entry.running && ready(entry.handle.promise().wait)) {
            Resume(entry);
        }
    }
}

void RoutineScheduler::ResumePhysicsStep() {
    ResumeMatching(
        [](const RoutineWait& wait) { return wait.kind == RoutineWait::Kind::PhysicsStep; });
}

void RoutineScheduler::ResumeFrame() {
    const double now = clock_.PreciseTime();
    const double realNow = clock_.PreciseRealTime();
    ResumeMatching([&](const RoutineWait& wait) {
        switch (wait.kind) {
            case RoutineWait::Kind::NextFrame:
                return true;
            case RoutineWait::Kind::GameSeconds:
                return now + kTimeTolerance >= wait.deadline;
            case RoutineWait::Kind::RealSeconds:
                return realNow + kTimeTolerance >= wait.deadline;
            case RoutineWait::Kind::Until:
                // An empty function counts as fulfilled; calling it would throw bad_function_call.
                return !wait.condition || wait.condition();
            default:
                return false;
        }
    });
}

void RoutineScheduler::ResumeEndOfFrame() {
    ResumeMatching(
        [](const RoutineWait& wait) { return wait.kind == RoutineWait::Kind::EndOfFrame; });
}

void RoutineScheduler::Collect() {
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& entry) {
        if (entry->dead && !entry->running && entry->handle) {
            entry->handle.destroy();
            entry->handle = {};
        }
        return entry->dead && !entry->running;
    });
}

}  // namespace engine
