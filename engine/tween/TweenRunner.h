#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/tween/Ease.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenTime.h"

namespace engine {

class Trackable;

namespace tween_detail {
class TweenCore;
}

/// The scene's tweens, sequences and delayed calls, advanced once a frame in the Animation
/// phase (after the per-frame updates and routines, before the late updates), each on its clock.
/// Tweens made while tweens advance start in the next frame.
///
///     TweenRunner::Of(scene()).To([this] { return _alpha; }, [this](float a) { SetAlpha(a); },
///                                 0.0f, 0.3f).SetTarget(*this);
class TweenRunner final : public SceneService {
  public:
    template <class T>
    using Getter = std::function<T()>;
    template <class T>
    using Setter = std::function<void(const T&)>;

    explicit TweenRunner(Scene& scene);
    ~TweenRunner() override;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    /// The runner of a scene, made on first use.
    static TweenRunner& Of(Scene& scene) { return scene.Service<TweenRunner>(); }

    /// A tween of a value from what the getter reads when the tween starts to end, written
    /// through the setter. Bind it to the owner of the value with SetTarget.
    Tween To(Getter<float> getter, Setter<float> setter, float end, float duration);
    Tween To(Getter<Vec2> getter, Setter<Vec2> setter, const Vec2& end, float duration);
    Tween To(Getter<Vec3> getter, Setter<Vec3> setter, const Vec3& end, float duration);
    Tween To(Getter<Vec4> getter, Setter<Vec4> setter, const Vec4& end, float duration);
    /// A rotation to an end rotation, the shortest way.
    Tween To(Getter<Quat> getter, Setter<Quat> setter, const Quat& end, float duration);
    /// A rotation given in Euler angles (degrees): a target or an amount, after the mode. The
    /// axes frame, when given, is the world rotation of the space the value lives in (a parent's
    /// rotation for a local rotation), so WorldAxisAdd turns around the true world axes.
    Tween Rotate(Getter<Quat> getter, Setter<Quat> setter, const Vec3& degrees, float duration,
                 RotateMode mode = RotateMode::Fast, Getter<Quat> axesFrame = {});

    /// An empty sequence, playing (pause it while it is built over several frames).
    Sequence NewSequence();

    /// Calls the callback once after this many seconds of the chosen clock; the handle kills it.
    Tween DelayedCall(float seconds, std::function<void()> callback,
                      TweenTime time = TweenTime::Game);

    // By identifier or target, over the tweens run by the runner (not those inside sequences).
    // Each returns how many tweens it reached.
    int Kill(const TweenId& id, bool complete = false);
    int KillTweensOf(const Trackable& target, bool complete = false);
    int KillAll(bool complete = false);
    int Complete(const TweenId& id);
    int Pause(const TweenId& id);
    int Play(const TweenId& id);
    /// True while a live tween carries the identifier and is not paused or complete.
    bool IsTweening(const TweenId& id) const;
    /// Live tweens run by the runner (a sequence counts once).
    int ActiveCount() const;
    /// "tweens": the tweens held, finished ones not yet let go of included.
    void CountHeld(SceneCensus& census) const override { census["tweens"] = tweens_.size(); }

    /// The ease of new tweens that name none (out-quad unless changed). Sequences are linear.
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
    Ease DefaultEase() const { return defaultEase_; }

  private:
    void Advance();
    Tween Add(std::shared_ptr<tween_detail::TweenCore> core);
    template <class Action>
    int ForEachLive(const Action& action);

    Scene& scene_;
    int hookId_ = 0;
    Ease defaultEase_ = kDefaultEase;
    std::vector<std::shared_ptr<tween_detail::TweenCore>> tweens_;
};

}  // namespace engine
