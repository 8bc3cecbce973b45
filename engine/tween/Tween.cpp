/*
 * A light handle to a tween core that is owned elsewhere. Every call goes through Lock, so on a
 * tween that is gone or killed the setters and controls do nothing and the queries return a
 * neutral value. Setters return the handle for chaining and write straight into the core.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/tween/TweenCore.h"

namespace engine {

// Killed cores are filtered out as well as expired ones, because a core can outlive its kill while
// something still holds it.
std::shared_ptr<tween_detail::TweenCore> Tween::Lock() const {
    std::shared_ptr<tween_detail::TweenCore> core = core_.lock();
    return core && !core->Killed() ? core : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto core = Lock()) {
        core->ease = ease;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto core = Lock()) {
        // A negative delay counts as none; a sequence adds the delay to the start time of a nested
        // tween and relies on this.
        core->delay = std::max(seconds, 0.0f);
    }
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto core = Lock()) {
        // The count is stored as given, unchecked, and Loops() returns it the same way.
        core->loops = count;
        core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetId(TweenId id) {
    if (auto core = Lock()) {
        core->id = std::move(id);
    }
    return *this;
}

Tween& Tween::SetTarget(const Trackable& target) {
    if (auto core = Lock()) {
        core->SetTarget(target);
    }
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto core = Lock()) {
        core->autoKill = autoKill;
    }
    return *this;
}

Tween& Tween::SetTime(TweenTime time) {
    if (auto core = Lock()) {
        core->time = time;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto core = Lock()) {
        core->relative = relative;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto core = Lock()) {
        core->onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (auto core = Lock()) {
        core->onStepComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto core = Lock()) {
        core->onUpdate = std::move(callback);
    }
    return *this;
}

void Tween::Play() {
    if (auto core = Lock()) {
        core->Play();
    }
}

void Tween::Pause() {
    if (auto core = Lock()) {
        core->Pause();
    }
}

void Tween::Restart(bool includeDelay) {
    if (auto core = Lock()) {
        core->Restart(includeDelay);
    }
}

void Tween::Rewind() {
    if (auto core = Lock()) {
        core->Rewind();
    }
}

void Tween::Complete() {
    // The locked pointer keeps the core alive until the call returns, even if a callback run by it
    // lets go of the last other owner.
    if (auto core = Lock()) {
        core->Complete();
    }
}

void Tween::Kill(bool complete) {
    if (auto core = Lock()) {
        core->Kill(complete);
    }
}

bool Tween::IsActive() const {
    return Lock() != nullptr;
}

bool Tween::IsPlaying() const {
    const auto core = Lock();
    return core && core->Playing();
}

bool Tween::IsComplete() const {
    const auto core = Lock();
    return core && core->Completed();
}

// One pass, or all loops together when includeLoops is set; a dead tween has a duration of 0.
float Tween::Duration(bool includeLoops) const {
    const auto core = Lock();
    if (!core) {
        return 0;
    }
    return static_cast<float>(includeLoops ? core->FullDuration() : core->Duration());
}

float Tween::Elapsed(bool includeLoops) const {
    const auto core = Lock();
    if (!core) {
        return 0;
    }
    const double elapsed = core->ElapsedTime();
    if (includeLoops) {
        return static_cast<float>(elapsed);
    }
    // A finished tween has to report a full pass: with 3 loops of 2 s the subtraction below would
    // give 6 - 2 * 3 = 0.
    if (core->Completed()) {
        return static_cast<float>(core->Duration());
    }
    // Time within the current pass: 5 s into loops of 2 s, with 2 of them completed, leaves 1 s.
    return static_cast<float>(elapsed - core->Duration() * core->CompletedLoops());
}

int Tween::CompletedLoops() const {
    const auto core = Lock();
    return core ? core->CompletedLoops() : 0;
}

int Tween::Loops() const {
    const auto core = Lock();
    return core ? core->loops : 0;
}

Ease Tween::EaseType() const {
    const auto core = Lock();
    // A dead handle reports the built-in default, even where the runner was given another one.
    return core ? core->ease : kDefaultEase;
}

TweenId Tween::Id() const {
    const auto core = Lock();
    return core ? core->id : TweenId();
}

// Compares the live cores, not the handles: two handles to one tween are equal, and so are any two
// dead or empty ones, since both lock to null.
bool Tween::operator==(const Tween& other) const {
    return Lock() == other.Lock();
}

}  // namespace engine
