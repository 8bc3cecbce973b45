#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Coroutine.h"

namespace engine {

class RoutineScheduler;

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, EndOfFrame, PhysicsStep, GameSeconds, RealSeconds, Until };
    Kind kind = Kind::None;
    double deadline = 0;  ///< Clock value at which a seconds wait ends. [s]
    std::function<bool()> condition;
};

/// A frame-stepped routine: a C++20 coroutine that suspends on the waits below, e.g.
///     Routine Blink() { for (;;) { co_await WaitSeconds(0.5f); Toggle(); } }
/// It is started by a component (Component::StartRoutine), which owns it.
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        RoutineScheduler* scheduler = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    /// Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    void Destroy() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

/// Awaitable that records its wait in the routine's promise.
struct RoutineAwaiter {
    RoutineWait::Kind kind;
    float seconds = 0;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};

/// Resumes in the next frame, after the per-frame hooks.
inline RoutineAwaiter WaitNextFrame() {
    return {RoutineWait::Kind::NextFrame, 0, {}};
}
/// Resumes at the end of this frame, after rendering.
inline RoutineAwaiter WaitEndOfFrame() {
    return {RoutineWait::Kind::EndOfFrame, 0, {}};
}
/// Resumes after the next physics step.
inline RoutineAwaiter WaitPhysicsStep() {
    return {RoutineWait::Kind::PhysicsStep, 0, {}};
}
/// Resumes once this many seconds of game time have passed.
inline RoutineAwaiter WaitSeconds(float seconds) {
    return {RoutineWait::Kind::GameSeconds, seconds, {}};
}
/// Resumes once this many seconds of real time have passed, whatever the time scale.
inline RoutineAwaiter WaitRealSeconds(float seconds) {
    return {RoutineWait::Kind::RealSeconds, seconds, {}};
}
/// Resumes once this many milliseconds of real time have passed.
inline RoutineAwaiter WaitMilliseconds(int milliseconds) {
    return {RoutineWait::Kind::RealSeconds, static_cast<float>(milliseconds) / 1000.0f, {}};
}
/// Resumes in the first frame in which the condition holds (checked once per frame).
inline RoutineAwaiter WaitUntil(std::function<bool()> condition) {
    return {RoutineWait::Kind::Until, 0, std::move(condition)};
}

/// Identifies a started routine. It reads empty once the routine has ended (run to its end,
/// stopped, or stopped with its owner); stopping through such a handle does nothing.
class RoutineHandle {
  public:
    RoutineHandle() = default;

    explicit operator bool() const { return !life_.expired(); }
    /// Handles of the same start are equal, also after the routine ended.
    bool operator==(const RoutineHandle& other) const { return id_ == other.id_; }

  private:
    friend class RoutineScheduler;
    RoutineHandle(std::uint64_t id, std::weak_ptr<const void> life)
        : id_(id), life_(std::move(life)) {}

    std::uint64_t id_ = 0;
    std::weak_ptr<const void> life_;
};

}  // namespace engine
