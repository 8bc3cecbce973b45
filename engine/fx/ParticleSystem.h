#pragma once

#include "engine/core/Component.h"

namespace engine {

/// A particle effect: it holds whether it plays and for how long; the renderer draws it while it
/// plays. Playing and stopping reach the effects below it too (a burst made of several), unless
/// told otherwise. An effect on a hidden object does not play, and hiding one stops it.
class ParticleSystem : public Component {
  public:
    static constexpr float kDefaultDuration = 1.0f;

    /// Starts from the beginning (also when it already plays).
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    bool IsPlaying() const { return playing_; }
    /// Times it started playing, for tests and reports.
    int PlayCount() const { return playCount_; }
    /// Game time since it last started playing. [s]
    float PlayTime() const { return playTime_; }

    /// One run of the effect; a looping effect plays until stopped. [s, >= 0]
    float Duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds > 0 ? seconds : 0; }
    bool Looping() const { return looping_; }
    void SetLooping(bool looping) { looping_ = looping; }
    /// Plays by itself each time its object is shown.
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void SetPlaying(bool playing);

    float duration_ = kDefaultDuration;
    bool looping_ = false;
    bool playOnAwake_ = false;
    bool playing_ = false;
    float playTime_ = 0;
    int playCount_ = 0;
};

}  // namespace engine
