/*
 * Forwards the building calls of a sequence to its shared core, which does the real layout of the
 * timeline. The handle holds the core weakly, so each call locks it first and does nothing once it
 * is gone or killed. Every method returns the same handle, whether or not the core took the
 * change, so calls can be chained.
 */
#include "engine/tween/Sequence.h"

#include <utility>

#include "engine/tween/SequenceCore.h"

namespace engine {

// The core is kept twice: the base holds it as a plain tween for the common settings, sequence_
// with its full type for the timeline calls.
Sequence::Sequence(const std::shared_ptr<tween_detail::SequenceCore>& core)
    : Tween(core), sequence_(core) {}

// A killed core that something still owns counts as gone, so a dead sequence gives null here just
// like an expired one.
std::shared_ptr<tween_detail::SequenceCore> Sequence::LockSequence() const {
    std::shared_ptr<tween_detail::SequenceCore> core = sequence_.lock();
    return core && !core->Killed() ? core : nullptr;
}

Sequence& Sequence::Append(const Tween& tween) {
    if (auto core = LockSequence()) {
        // Lock gives null for a dead tween, which the core refuses with a warning; the chain goes
        // on without it.
        core->Append(tween.Lock());
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto core = LockSequence()) {
        core->Join(tween.Lock());
    }
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (auto core = LockSequence()) {
        core->Insert(atSeconds, tween.Lock());
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto core = LockSequence()) {
        core->AppendInterval(seconds);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto core = LockSequence()) {
        core->PrependInterval(seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto core = LockSequence()) {
        core->AppendCallback(std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (auto core = LockSequence()) {
        core->InsertCallback(atSeconds, std::move(callback));
    }
    return *this;
}

// This and the setters below hide those of Tween only to return Sequence&; with the base's Tween&
// a chain such as SetDelay(1).Append(tween) would not compile.
Sequence& Sequence::SetEase(Ease ease) {
    Tween::SetEase(ease);
    return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
    Tween::SetDelay(seconds);
    return *this;
}

Sequence& Sequence::SetLoops(int count, LoopType type) {
    Tween::SetLoops(count, type);
    return *this;
}

Sequence& Sequence::SetId(TweenId id) {
    Tween::SetId(std::move(id));
    return *this;
}

Sequence& Sequence::SetTarget(const Trackable& target) {
    Tween::SetTarget(target);
    return *this;
}

Sequence& Sequence::SetAutoKill(bool autoKill) {
    Tween::SetAutoKill(autoKill);
    return *this;
}

Sequence& Sequence::SetTime(TweenTime time) {
    Tween::SetTime(time);
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
    Tween::OnComplete(std::move(callback));
    return *this;
}

Sequence& Sequence::OnStepComplete(std::function<void()> callback) {
    Tween::OnStepComplete(std::move(callback));
    return *this;
}

Sequence& Sequence::OnUpdate(std::function<void()> callback) {
    Tween::OnUpdate(std::move(callback));
    return *this;
}

}  // namespace engine
