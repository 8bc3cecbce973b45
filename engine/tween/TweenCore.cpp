/*
 * Steps a tween through time: Advance waits out the start delay, GotoElapsed turns the time played
 * into a pass and a local time, and RenderPass eases that into a fraction for Apply. FinishPasses
 * shows the passes crossed on the way at their end, so a long frame skips no end value. Setters
 * and callbacks may re-enter the tween, so stepping code saves version_ before calling out and
 * gives up once it has changed.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Trackable.h"

namespace engine::tween_detail {

void TweenCore::SetTarget(const Trackable& target) {
    hasTarget_ = true;
    target_ = &target;
    targetLife_ = target.LifeToken();
}

// The address alone is not enough: a new object may sit where a destroyed target was, so the life
// token must still hold.
bool TweenCore::IsTarget(const Trackable& target) const {
    return hasTarget_ && target_ == &target && !targetLife_.expired();
}

int TweenCore::EffectiveLoops() const {
    if (loops >= 0) {
        return std::max(loops, 1);
    }
    // An endless loop inside a sequence would never let the sequence go on, and one of zero
    // length would never let the frame end: both play a single pass.
    return (nested_ || Duration() <= 0) ? 1 : -1;
}

double TweenCore::FullDuration() const {
    const int passes = EffectiveLoops();
    return passes < 0 ? std::numeric_limits<double>::infinity() : Duration() * passes;
}

int TweenCore::CompletedLoops() const {
    if (completed_ && EffectiveLoops() > 0) {
        return EffectiveLoops();
    }
    const double pass = Duration();
    return pass > 0 ? static_cast<int>(std::floor(elapsed_ / pass)) : 0;
}

void TweenCore::Advance(double deltaTime) {
    if (killed_ || nested_ || !Alive() || !playing_ || completed_) {
        return;
    }
    if (delayLeft_ < 0) {
        delayLeft_ = delay;
    }
    if (delayLeft_ > 0) {
        delayLeft_ -= deltaTime;
        if (delayLeft_ > 0) {
            return;
        }
        // What the frame has beyond the delay is played at once: 0.25 s left and a 0.4 s frame
        // play 0.15 s.
        deltaTime = -delayLeft_;
        delayLeft_ = 0;
    }
    const int version = version_;
    GotoElapsed(elapsed_ + deltaTime, true, 0);
    // A callback that restarted the tween changed the version, and the tween must then live on.
    if (version_ == version && completed_ && autoKill) {
        Drop();
    }
}

void TweenCore::Play() {
    if (!killed_ && !nested_) {
        playing_ = true;
    }
}

void TweenCore::Pause() {
    if (!killed_ && !nested_) {
        playing_ = false;
    }
}

void TweenCore::Restart(bool includeDelay) {
    if (killed_ || nested_ || !Alive()) {
        return;
    }
    ++version_;
    completed_ = false;
    playing_ = true;
    delayLeft_ = includeDelay ? -1 : 0;
    // A tween never shown has no start values to go back to, and showing it here would read them
    // too early.
    if (started_) {
        GotoElapsed(0, false, 0);
    }
}

void TweenCore::Rewind() {
    if (killed_ || nested_ || !Alive()) {
        return;
    }
    ++version_;
    completed_ = false;
    playing_ = false;
    delayLeft_ = -1;
    if (started_) {
        GotoElapsed(0, false, 0);
    }
}

void TweenCore::Complete() {
    if (killed_ || nested_ || completed_ || !EnsureStarted()) {
        return;
    }
    const int version = ++version_;
    delayLeft_ = 0;
    const int passes = EffectiveLoops();
    if (passes < 0) {
        // Endless: the current pass ends and the tween stops there.
        if (!FinishPasses(pass_, pass_ + 1, true, 0)) {
            return;
        }
        completed_ = true;
        if (!Fire(onComplete, version)) {
            return;
        }
    } else {
        // The current pass ends with its callbacks; passes skipped after it run silently.
        GotoElapsed(std::min((pass_ + 1) * Duration(), FullDuration()), true, 0);
        if (version_ != version) {
            return;
        }
        // With three 1 s passes completed at 0.4 s, the call above stops at 1 s with callbacks and
        // this one goes on to 3 s without. On the last pass the call above has already fired
        // onComplete.
        if (!completed_) {
            GotoElapsed(FullDuration(), false, 0);
            if (version_ != version || !Fire(onComplete, version)) {
                return;
            }
        }
    }
    if (autoKill) {
        Drop();
    }
}

void TweenCore::Kill(bool complete) {
    if (killed_) {
        return;
    }
    if (complete && !nested_) {
        Complete();
    }
    Drop();
}

void TweenCore::Drop() {
    if (!killed_) {
        killed_ = true;
        ++version_;
    }
}

bool TweenCore::Alive() {
    if (!killed_ && TargetLost()) {
        Drop();
    }
    return !killed_;
}

bool TweenCore::EnsureStarted() {
    if (!Alive()) {
        return false;
    }
    if (!started_) {
        // Set before Startup so that a getter reaching back into the tween cannot start it twice.
        // Alive is asked again below because that getter may destroy the target.
        started_ = true;
        Startup();
    }
    return Alive();
}

// Whole changes to add before this pass: incremental pass 2 with an outer count of 1 gives 3, so a
// change of 10 from 0 stands at 35 at eased fraction 0.5.
int TweenCore::IncrementsOf(int pass, int outerIncrements) const {
    return (loopType == LoopType::Incremental ? pass : 0) + outerIncrements;
}

// Tells whether stepping may go on: false once a callback has restarted, rewound or killed the
// tween, but true after Pause, which leaves the version alone.
bool TweenCore::Fire(const std::function<void()>& callback, int version) {
    if (callback) {
        const std::function<void()> call = callback;  // the callback may replace itself
        call();
    }
    return version_ == version && !killed_;
}

bool TweenCore::FinishPasses(int fromPass, int toPass, bool fireCallbacks, int outerIncrements) {
    const int version = version_;
    for (int pass = fromPass; pass < toPass; ++pass) {
        if (!Alive()) {
            return false;
        }
        RenderPass(pass, Duration(), fireCallbacks, IncrementsOf(pass, outerIncrements));
        if (version_ != version) {
            return false;
        }
        pass_ = pass + 1;
        elapsed_ = pass_ * Duration();
        if (fireCallbacks && !Fire(onStepComplete, version)) {
            return false;
        }
    }
    return true;
}

void TweenCore::GotoElapsed(double elapsed, bool fireCallbacks, int outerIncrements) {
    if (!EnsureStarted()) {
        return;
    }
    const int version = version_;
    const double full = FullDuration();
    const double passLength = Duration();
    const int passes = EffectiveLoops();
    elapsed = std::clamp(elapsed, 0.0, full);
    const bool atEnd = passes > 0 && elapsed >= full;
    // The end belongs to the last pass: 3 s of three 1 s passes is pass 2 at local time 1, not
    // pass 3 at 0.
    int pass = passes > 0 ? passes - 1 : 0;
    double localTime = passLength;
    if (!atEnd) {
        pass = passLength > 0 ? static_cast<int>(std::floor(elapsed / passLength)) : 0;
        localTime = elapsed - pass * passLength;
    }
    if (elapsed >= elapsed_) {
        if (!FinishPasses(pass_, pass, fireCallbacks, outerIncrements)) {
            return;
        }
    } else {
        // Going back shows each pass left behind at its start, latest first and without callbacks:
        // from pass 3 to pass 1, passes 3 and 2 are shown at 0.
        for (int back = pass_; back > pass; --back) {
            RenderPass(back, 0, false, IncrementsOf(back, outerIncrements));
            if (version_ != version || !Alive()) {
                return;
            }
        }
    }
    pass_ = pass;
    elapsed_ = elapsed;
    if (!Alive()) {
        return;
    }
    RenderPass(pass, localTime, fireCallbacks, IncrementsOf(pass, outerIncrements));
    if (version_ != version) {
        return;
    }
    // Taken before completed_ is overwritten, so showing the end again does not fire the
    // completion callbacks twice.
    const bool reachedEnd = atEnd && !completed_;
    completed_ = atEnd;
    if (!fireCallbacks || !Fire(onUpdate, version) || !reachedEnd) {
        return;
    }
    if (Fire(onStepComplete, version)) {
        Fire(onComplete, version);
    }
}

void TweenCore::RenderPass(int pass, double localTime, bool /*fireCallbacks*/, int increments) {
    const double length = Duration();
    const double t = length > 0 ? localTime / length : 1.0;
    // A return pass flips the time before easing, so the ease itself runs backwards: a quarter of
    // the way in, it is read at 0.75.
    const float linear = static_cast<float>(IsForwardPass(pass) ? t : 1.0 - t);
    Apply(EaseValue(ease, linear), increments);
}

}  // namespace engine::tween_detail
