#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace engine {

namespace tween_detail {
class SequenceCore;
}

/// A tween made of other tweens, pauses and callbacks laid out on one timeline.
///
/// Tweens put into a sequence stop being run on their own; they play when the sequence's
/// timeline reaches them and read their start values then. A sequence loops, eases and is killed
/// as a whole: its ease (linear by default) reshapes the time of the whole timeline, and each
/// tween inside keeps its own ease. Callbacks placed on the timeline run once per pass, also on
/// backward passes. Create it paused when it is built over more than one frame.
class Sequence : public Tween {
  public:
    Sequence() = default;
    explicit Sequence(const std::shared_ptr<tween_detail::SequenceCore>& core);

    /// Adds a tween at the end of the timeline. A tween that already ran or belongs to another
    /// sequence is refused (with a log line).
    Sequence& Append(const Tween& tween);
    /// Adds a tween at the start of the tween appended last, to play alongside it.
    Sequence& Join(const Tween& tween);
    /// Adds a tween at a time of the timeline. [s]
    Sequence& Insert(float atSeconds, const Tween& tween);
    /// A pause at the end of the timeline. [s]
    Sequence& AppendInterval(float seconds);
    /// A pause at the start of the timeline, moving everything after it. [s]
    Sequence& PrependInterval(float seconds);
    /// A callback at the end of the timeline as it stands now.
    Sequence& AppendCallback(std::function<void()> callback);
    /// A callback at a time of the timeline. [s]
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    // The settings of Tween, returning the sequence.
    Sequence& SetEase(Ease ease);
    Sequence& SetDelay(float seconds);
    Sequence& SetLoops(int count, LoopType type = LoopType::Restart);
    Sequence& SetId(TweenId id);
    Sequence& SetTarget(const Trackable& target);
    Sequence& SetAutoKill(bool autoKill);
    Sequence& SetTime(TweenTime time);
    Sequence& OnComplete(std::function<void()> callback);
    Sequence& OnStepComplete(std::function<void()> callback);
    Sequence& OnUpdate(std::function<void()> callback);

  private:
    std::shared_ptr<tween_detail::SequenceCore> LockSequence() const;

    std::weak_ptr<tween_detail::SequenceCore> sequence_;
};

}  // namespace engine
