#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenTime.h"

namespace engine {
class Trackable;
}

namespace engine::tween_detail {

/// The timing shared by every tween, sequence and delayed call: start delay, passes and loop
/// kinds, callbacks, play state and target life. Subclasses show a pass (RenderPass) and read
/// their start values (Startup).
///
/// Callbacks may kill, restart or complete this tween or any other; every change of the play
/// position bumps a version, and stepping stops as soon as a callback changed it.
class TweenCore {
  public:
    explicit TweenCore(float duration = 0) : duration_(duration < 0 ? 0 : duration) {}
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings.
    Ease ease = kDefaultEase;
    float delay = 0;  ///< Start delay. [s, >= 0]
    int loops = 1;    ///< Passes; -1 endless.
    LoopType loopType = LoopType::Restart;
    TweenId id;
    bool autoKill = true;
    TweenTime time = TweenTime::Game;
    bool relative = false;
    std::function<void()> onComplete;
    std::function<void()> onStepComplete;
    std::function<void()> onUpdate;

    void SetTarget(const Trackable& target);
    bool HasTarget() const { return hasTarget_; }
    bool IsTarget(const Trackable& target) const;
    /// The tween was bound to a target that has been destroyed.
    bool TargetLost() const { return hasTarget_ && targetLife_.expired(); }

    // Top-level control, by the runner and the handles.
    /// Advances by a frame of the tween's clock.
    void Advance(double deltaTime);
    void Play();
    void Pause();
    void Restart(bool includeDelay);
    void Rewind();
    void Complete();
    void Kill(bool complete);
    /// Marks the tween dead without any callback (target lost, owning sequence killed).
    virtual void Drop();

    /// Shows the tween at a time played since its start (delay excluded), in [0, FullDuration()].
    /// With fireCallbacks the pass and completion callbacks of what is crossed run. Sequences
    /// call it for the tweens they hold, with the increments of their own incremental passes.
    void GotoElapsed(double elapsed, bool fireCallbacks, int outerIncrements);

    // State.
    bool Killed() const { return killed_; }
    bool Playing() const { return playing_ && !killed_ && !completed_; }
    bool Completed() const { return completed_; }
    bool Started() const { return started_; }
    bool Nested() const { return nested_; }
    void MarkNested() { nested_ = true; }
    /// One pass. [s]
    virtual double Duration() const { return duration_; }
    /// Passes actually played: endless loops inside a sequence or of a zero-length tween play once.
    int EffectiveLoops() const;
    /// All passes; infinity for endless loops. [s]
    double FullDuration() const;
    double ElapsedTime() const { return elapsed_; }
    int CompletedLoops() const;

  protected:
    /// Reads the start values; called once, the first time the tween is shown.
    virtual void Startup() {}
    /// Shows one pass at a local time in [0, Duration()]. The default eases the time (backwards
    /// on the return passes of forth-and-back loops) and hands the fraction to Apply.
    virtual void RenderPass(int pass, double localTime, bool fireCallbacks, int increments);
    /// Writes the value at an eased fraction of the change, after a number of whole changes
    /// already added by incremental passes.
    virtual void Apply(float /*easedFraction*/, int /*increments*/) {}
    bool IsForwardPass(int pass) const { return !(loopType == LoopType::Yoyo && pass % 2 == 1); }
    int Version() const { return version_; }

  private:
    bool Alive();
    bool EnsureStarted();
    int IncrementsOf(int pass, int outerIncrements) const;
    bool FinishPasses(int fromPass, int toPass, bool fireCallbacks, int outerIncrements);
    bool Fire(const std::function<void()>& callback, int version);

    double duration_;
    double elapsed_ = 0;     ///< Time played, delay excluded. [s]
    int pass_ = 0;           ///< Pass shown last.
    double delayLeft_ = -1;  ///< Start delay still to wait; negative before the first advance.
    bool playing_ = true;
    bool killed_ = false;
    bool completed_ = false;
    bool started_ = false;
    bool nested_ = false;
    int version_ = 0;
    bool hasTarget_ = false;
    const void* target_ = nullptr;  ///< Only compared, never dereferenced.
    std::weak_ptr<const void> targetLife_;
};

}  // namespace engine::tween_detail
