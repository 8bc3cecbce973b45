/*
 * Keeps tweens and callbacks in a list sorted by start time and plays them by moving a playhead
 * over it. The building calls place items and stretch the total duration, and are refused once the
 * sequence has started, is killed or is nested. RenderPass turns the time within a pass into an
 * eased playhead position, Sweep visits the items in the direction of travel, and SweepItem fires
 * a callback or moves a tween. A callback may kill or restart the sequence, so each sweep stops as
 * soon as the version changes or the core is killed.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace engine::tween_detail {

namespace {

// The room a tween takes on the timeline, with its own delay and all its loops.
double Span(const TweenCore& tween) {
    return tween.delay + tween.FullDuration();
}

}  // namespace

bool SequenceCore::CanChange() const {
    if (Killed() || Started() || Nested()) {
        Log::Warning("A sequence that has started or sits inside another cannot be changed");
        return false;
    }
    return true;
}

bool SequenceCore::Accept(const std::shared_ptr<TweenCore>& tween) const {
    if (!CanChange()) {
        return false;
    }
    if (!tween || tween.get() == this || tween->Killed() || tween->Started() || tween->Nested()) {
        Log::Warning("Only a tween that has not run and belongs to no sequence can join one");
        return false;
    }
    return true;
}

// Inserting behind all items with an equal start keeps those in the order they were added. The
// flags in fired_ run parallel to items_, so they are resized with every insertion.
void SequenceCore::Place(Item item) {
    const auto after =
        std::upper_bound(items_.begin(), items_.end(), item.start,
                         [](double start, const Item& placed) { return start < placed.start; });
    items_.insert(after, std::move(item));
    fired_.assign(items_.size(), 0);
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    if (!Accept(tween)) {
        return false;
    }
    tween->MarkNested();
    // The old end becomes the start: after tweens of 2 s and 3 s the second starts at 2, the
    // duration is 5, and a Join goes to 2. Before the first Append a Join goes to 0.
    lastAppendStart_ = duration_;
    duration_ += Span(*tween);
    Place(Item{tween, {}, lastAppendStart_});
    return true;
}

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
    return Insert(lastAppendStart_, tween);
}

bool SequenceCore::Insert(double atSeconds, const std::shared_ptr<TweenCore>& tween) {
    if (!Accept(tween)) {
        return false;
    }
    tween->MarkNested();
    const double start = std::max(atSeconds, 0.0);
    // Only an item ending later stretches the timeline: with a duration of 5, a span of 3 placed
    // at 4 gives 7, while a span of 2 placed at 1 leaves 5.
    duration_ = std::max(duration_, start + Span(*tween));
    Place(Item{tween, {}, start});
    return true;
}

bool SequenceCore::AppendInterval(double seconds) {
    if (!CanChange()) {
        return false;
    }
    duration_ += std::max(seconds, 0.0);
    return true;
}

bool SequenceCore::PrependInterval(double seconds) {
    if (!CanChange()) {
        return false;
    }
    const double shift = std::max(seconds, 0.0);
    for (Item& item : items_) {
        item.start += shift;
    }
    // Moves along with the items, so a later Join still meets the tween appended last.
    lastAppendStart_ += shift;
    duration_ += shift;
    return true;
}

bool SequenceCore::InsertCallback(double atSeconds, std::function<void()> callback) {
    if (!CanChange() || !callback) {
        return false;
    }
    const double at = std::max(atSeconds, 0.0);
    duration_ = std::max(duration_, at);
    Place(Item{nullptr, std::move(callback), at});
    return true;
}

bool SequenceCore::AppendCallback(std::function<void()> callback) {
    return InsertCallback(duration_, std::move(callback));
}

// Nested tweens go down with the sequence.
void SequenceCore::Drop() {
    TweenCore::Drop();
    for (Item& item : items_) {
        if (item.tween) {
            item.tween->Drop();
        }
    }
}

void SequenceCore::RenderPass(int pass, double localTime, bool fireCallbacks, int increments) {
    const bool forward = IsForwardPass(pass);
    if (pass != currentPass_) {
        // A new pass starts at its own end of the timeline; a restarting pass first puts every
        // tween back to its start, silently.
        const double passStart = forward ? 0 : duration_;
        // A restarting pass finds the playhead at the end and has to sweep back to 0; a backward
        // yoyo pass already stands at its start, duration_, and skips this. The first pass has
        // nothing to undo.
        if (currentPass_ >= 0 && position_ != passStart &&
            !Sweep(position_, passStart, false, increments)) {
            return;
        }
        position_ = passStart;
        currentPass_ = pass;
        fired_.assign(items_.size(), 0);
    }
    // A timeline without length counts as finished, which also avoids dividing by zero.
    const double t = duration_ > 0 ? localTime / duration_ : 1.0;
    // A backward pass mirrors the time: 1 s into a 4 s pass gives 0.75, so with a linear ease the
    // playhead stands at 3 s.
    const float linear = static_cast<float>(forward ? t : 1.0 - t);
    // Eases that overshoot are held within the timeline.
    const double target = std::clamp(duration_ * EaseValue(ease, linear), 0.0, duration_);
    // After an interrupted sweep the playhead must stay where the callback left it.
    if (Sweep(position_, target, fireCallbacks, increments)) {
        position_ = target;
    }
}

bool SequenceCore::Sweep(double from, double to, bool fireCallbacks, int increments) {
    const int version = Version();
    const std::size_t count = items_.size();
    for (std::size_t step = 0; step < count; ++step) {
        const std::size_t index = to >= from ? step : count - 1 - step;
        if (!SweepItem(index, from, to, fireCallbacks, increments, version)) {
            return false;
        }
    }
    return true;
}

bool SequenceCore::SweepItem(std::size_t index, double from, double to, bool fireCallbacks,
                             int increments, int version) {
    const double low = std::min(from, to);
    const double high = std::max(from, to);
    Item& item = items_[index];
    if (item.callback) {
        // Both ends of the sweep count, so a callback exactly where one step ends and the next
        // begins is met twice; its fired flag keeps it to one call per pass.
        if (!fireCallbacks || fired_[index] || item.start < low || item.start > high) {
            return true;
        }
        fired_[index] = 1;
        position_ = item.start;  // a callback that restarts the sequence finds the playhead here
        // The copy keeps the function object alive while it runs, whatever happens to the item
        // meanwhile.
        const std::function<void()> call = item.callback;
        call();
        return Version() == version && !Killed();
    }
    const std::shared_ptr<TweenCore> tween = item.tween;
    const double begin = item.start + tween->delay;
    // Skips a tween whose span lies wholly outside the sweep; one merely touched at its edge is
    // still shown, so that it reaches its exact start or end.
    if (tween->Killed() || begin + tween->FullDuration() < low || begin > high) {
        return true;
    }
    // An incremental tween advances once per loop of its own: with 3 loops inside and 2 increments
    // outside, it is already 6 changes further on.
    const int perPass = tween->loopType == LoopType::Incremental ? tween->EffectiveLoops() : 1;
    tween->GotoElapsed(to - begin, fireCallbacks, increments * perPass);
    return Version() == version && !Killed();
}

}  // namespace engine::tween_detail
