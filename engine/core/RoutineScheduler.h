#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class FrameClock;

/// Runs the routines of every component. Routines started during a phase are not resumed in that
/// phase again; a routine stopped while it runs is destroyed once it suspends.
class RoutineScheduler {
  public:
    explicit RoutineScheduler(const FrameClock& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts a routine owned by owner: it runs at once up to its first wait. Routines that
    /// survive their owner being hidden (asynchronous waits) pass stopOnDisable = false.
    RoutineHandle Start(const void* owner, Routine routine, bool stopOnDisable = true);
    void Stop(RoutineHandle handle);
    bool IsRunning(RoutineHandle handle) const;
    /// Stops the owner's routines; with includeAsync also those that survive hiding.
    void StopAll(const void* owner, bool includeAsync);

    /// Resumes every routine waiting on the physics step.
    void ResumePhysicsStep();
    /// Resumes routines waiting for the next frame, for seconds (game or real) or a condition.
    void ResumeFrame();
    void ResumeEndOfFrame();
    /// Frees finished and stopped routines.
    void Collect();

    const FrameClock& Clock() const { return clock_; }
    std::size_t Count() const { return byId_.size(); }

  private:
    struct Entry {
        std::uint64_t id;
        const void* owner;
        Routine::Handle handle;
        bool stopOnDisable;
        bool running = false;
        bool dead = false;
        /// Handles watch it; released when the routine ends, so they read empty.
        std::shared_ptr<const void> life = std::make_shared<char>(0);
    };
    template <class Predicate>
    void ResumeMatching(Predicate ready);
    void Resume(Entry& entry);
    void Kill(Entry& entry);

    const FrameClock& clock_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<std::uint64_t, Entry*> byId_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
