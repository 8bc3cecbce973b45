/*
 * Holds the scene's tweens in one list and steps them from a frame hook. The factory methods wrap
 * their arguments in a core, append it to the list and return a handle on that same core. The
 * commands by identifier or target go through ForEachLive, which works on a copy of the list,
 * while the queries read the list itself. A killed or nested core is passed over at once but
 * leaves the list only at the end of Advance.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <utility>

#include "engine/tween/DelayedCallCore.h"
#include "engine/tween/RotationTweenCore.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/ValueTweenCore.h"

namespace engine {

using tween_detail::TweenCore;

namespace {

// A tween moved into a sequence stays listed until the next sweep, so nesting is tested too;
// otherwise the runner would go on stepping a tween that now belongs to the sequence.
bool Live(const TweenCore& tween) {
    return !tween.Killed() && !tween.Nested();
}

}  // namespace

TweenRunner::TweenRunner(Scene& scene) : scene_(scene) {
    hookId_ = scene_.AddFrameHook(FrameStep::Tweens, [this] { Advance(); });
}

TweenRunner::~TweenRunner() {
    // The hook captures this, so it must not outlive the runner.
    scene_.RemoveFrameHook(hookId_);
}

void TweenRunner::Advance() {
    const double gameDelta = scene_.Clock().DeltaTime();
    const double realDelta = scene_.Clock().UnscaledDeltaTime();
    // Tweens made by callbacks during this loop are appended after `count` and start next frame.
    const std::size_t count = tweens_.size();
    // Goes by index and copies the pointer because a callback may append to the list and move its
    // storage. The count stays valid since entries are erased only after the loop.
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<TweenCore> tween = tweens_[i];
        if (Live(*tween)) {
            tween->Advance(tween->time == TweenTime::Real ? realDelta : gameDelta);
        }
    }
    // A paused tween that is not killed stays, so it can be played again.
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& tween) { return !Live(*tween); });
}

Tween TweenRunner::Add(std::shared_ptr<TweenCore> core) {
    // Copied now, so a later SetDefaultEase does not change tweens already made.
    core->ease = defaultEase_;
    tweens_.push_back(core);
    return Tween(core);
}

Tween TweenRunner::To(Getter<float> getter, Setter<float> setter, float end, float duration) {
    return Add(std::make_shared<tween_detail::ValueTweenCore<float>>(
        std::move(getter), std::move(setter), end, duration));
}

Tween TweenRunner::To(Getter<Vec2> getter, Setter<Vec2> setter, const Vec2& end, float duration) {
    return Add(std::make_shared<tween_detail::ValueTweenCore<Vec2>>(
        std::move(getter), std::move(setter), end, duration));
}

Tween TweenRunner::To(Getter<Vec3> getter, Setter<Vec3> setter, const Vec3& end, float duration) {
    return Add(std::make_shared<tween_detail::ValueTweenCore<Vec3>>(
        std::move(getter), std::move(setter), end, duration));
}

Tween TweenRunner::To(Getter<Vec4> getter, Setter<Vec4> setter, const Vec4& end, float duration) {
    return Add(std::make_shared<tween_detail::ValueTweenCore<Vec4>>(
        std::move(getter), std::move(setter), end, duration));
}

Tween TweenRunner::To(Getter<Quat> getter, Setter<Quat> setter, const Quat& end, float duration) {
    return Add(std::make_shared<tween_detail::RotationTweenCore>(std::move(getter),
                                                                 std::move(setter), end, duration));
}

Tween TweenRunner::Rotate(Getter<Quat> getter, Setter<Quat> setter, const Vec3& degrees,
                          float duration, RotateMode mode, Getter<Quat> axesFrame) {
    return Add(std::make_shared<tween_detail::RotationTweenCore>(
        std::move(getter), std::move(setter), mode, degrees, duration, std::move(axesFrame)));
}

Sequence TweenRunner::NewSequence() {
    auto core = std::make_shared<tween_detail::SequenceCore>();
    tweens_.push_back(core);  // keeps its linear ease: the tweens inside bring their own
    return Sequence(core);
}

Tween TweenRunner::DelayedCall(float seconds, std::function<void()> callback, TweenTime time) {
    Tween call = Add(std::make_shared<tween_detail::DelayedCallCore>(seconds, std::move(callback)));
    // Set before the first step: even when made inside a callback, the call waits for the next
    // frame's loop.
    call.SetTime(time);
    return call;
}

// Counts the live tweens for which the action returns true. Liveness is tested just before each
// action: if KillAll finds three tweens and the first one's callback kills the second, the result
// is 2.
template <class Action>
int TweenRunner::ForEachLive(const Action& action) {
    // Over a copy: the actions run callbacks that may add or kill tweens.
    const std::vector<std::shared_ptr<TweenCore>> snapshot = tweens_;
    int reached = 0;
    for (const std::shared_ptr<TweenCore>& tween : snapshot) {
        if (Live(*tween) && action(*tween)) {
            ++reached;
        }
    }
    return reached;
}

int TweenRunner::Kill(const TweenId& id, bool complete) {
    // Two empty identifiers compare equal, so without this check an empty one would match the
    // tweens that carry none.
    if (id.Empty()) {
        return 0;
    }
    return ForEachLive([&](TweenCore& tween) {
        // The kind counts as well as the value: the number 7 does not match the text "7".
        if (!(tween.id == id)) {
            return false;
        }
        tween.Kill(complete);
        return true;
    });
}

int TweenRunner::KillTweensOf(const Trackable& target, bool complete) {
    return ForEachLive([&](TweenCore& tween) {
        if (!tween.IsTarget(target)) {
            return false;
        }
        tween.Kill(complete);
        return true;
    });
}

int TweenRunner::KillAll(bool complete) {
    return ForEachLive([&](TweenCore& tween) {
        tween.Kill(complete);
        return true;
    });
}

int TweenRunner::Complete(const TweenId& id) {
    if (id.Empty()) {
        return 0;
    }
    return ForEachLive([&](TweenCore& tween) {
        if (!(tween.id == id)) {
            return false;
        }
        tween.Complete();
        return true;
    });
}

int TweenRunner::Pause(const TweenId& id) {
    if (id.Empty()) {
        return 0;
    }
    // A match that is already paused counts too.
    return ForEachLive([&](TweenCore& tween) {
        if (!(tween.id == id)) {
            return false;
        }
        tween.Pause();
        return true;
    });
}

int TweenRunner::Play(const TweenId& id) {
    if (id.Empty()) {
        return 0;
    }
    return ForEachLive([&](TweenCore& tween) {
        if (!(tween.id == id)) {
            return false;
        }
        tween.Play();
        return true;
    });
}

bool TweenRunner::IsTweening(const TweenId& id) const {
    // No callbacks run here, so the list is read without a copy.
    return !id.Empty() && std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& tween) {
        return Live(*tween) && tween->id == id && tween->Playing();
    });
}

int TweenRunner::ActiveCount() const {
    // With five tweens held and two just killed this gives 3, while CountHeld reports 5 until the
    // sweep.
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [](const auto& tween) { return Live(*tween); }));
}

}  // namespace engine
