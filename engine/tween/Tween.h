#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenTime.h"

namespace engine {

class Trackable;

namespace tween_detail {
class TweenCore;
}

/// A handle to a tween, a sequence or a delayed call made by the TweenRunner.
///
/// It reads empty (false, inactive) once the tween is dead: killed, or completed with auto-kill
/// on (the default). Every operation on an empty handle does nothing, so a handle kept in a
/// field never dangles. Settings return the handle, so they chain:
///     TweenLocalMove(transform(), goal, 0.5f).SetEase(Ease::Linear).OnComplete([this] { Land();
///     });
///
/// A tween starts playing at once, counting on the game clock; it reads its start value when it
/// first runs (after its start delay), so values set in the same frame are taken into account.
class Tween {
  public:
    Tween() = default;
    explicit Tween(const std::shared_ptr<tween_detail::TweenCore>& core) : core_(core) {}

    // Settings. Made while the tween is built; loops and delay changed later take effect late.
    Tween& SetEase(Ease ease);
    /// Waits this long before the first pass (once, and again on Restart). [s, >= 0]
    Tween& SetDelay(float seconds);
    /// Number of passes (1 by default; -1 repeats without end) and how they follow each other.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetId(TweenId id);
    /// Binds the tween to an object or component: once it is destroyed the tween is killed
    /// without completing, and never touches it again.
    Tween& SetTarget(const Trackable& target);
    /// With false the tween stays after completing, reads complete, and can Restart or Rewind.
    Tween& SetAutoKill(bool autoKill);
    Tween& SetTime(TweenTime time);
    /// The end value is an amount added to the start value (value tweens only).
    Tween& SetRelative(bool relative = true);
    /// Called once, when the last pass ends (also on Complete).
    Tween& OnComplete(std::function<void()> callback);
    /// Called after every pass, the last one included.
    Tween& OnStepComplete(std::function<void()> callback);
    /// Called every time the tween advances.
    Tween& OnUpdate(std::function<void()> callback);

    // Control. A tween inside a sequence follows its sequence and ignores these but Kill.
    /// Resumes a paused tween; a completed one stays completed (Restart replays it).
    void Play();
    void Pause();
    /// Plays again from the start values, with the start delay unless told otherwise.
    void Restart(bool includeDelay = true);
    /// Goes back to the start values and pauses.
    void Rewind();
    /// Jumps to the end values and calls OnComplete. An endless tween ends its current pass.
    void Complete();
    /// Stops the tween for good; with complete true it first jumps to its end (Complete).
    void Kill(bool complete = false);

    // State.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    bool IsPlaying() const;
    bool IsComplete() const;
    /// One pass, or all passes (infinity for endless loops); the start delay not included. [s]
    float Duration(bool includeLoops = true) const;
    /// Time played since the start (or within the current pass), the delay not included. [s]
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;
    int Loops() const;
    Ease EaseType() const;
    TweenId Id() const;

    /// True when both handles name the same live tween, or both are empty.
    bool operator==(const Tween& other) const;

  protected:
    /// The tween while it lives, else null.
    std::shared_ptr<tween_detail::TweenCore> Lock() const;

  private:
    friend class Sequence;

    std::weak_ptr<tween_detail::TweenCore> core_;
};

}  // namespace engine
