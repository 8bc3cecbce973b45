#pragma once

#include <cstdint>

namespace GameFrame {

/// How a group of reward coins flies.
class RewardFlyingAnimationData {
  public:
    RewardFlyingAnimationData(float delayInSeconds, float durationInSeconds, bool isFade,
                              float durationFadeInSeconds,
                              std::int32_t delayBeforeFadeInMilliseconds)
        : _delayInSeconds(delayInSeconds),
          _durationInSeconds(durationInSeconds),
          _isFade(isFade),
          _durationFadeInSeconds(durationFadeInSeconds),
          _delayBeforeFadeInMilliseconds(delayBeforeFadeInMilliseconds) {}

    /// The pause between two launches, and after the last one. [s]
    float DelayInSeconds() const { return _delayInSeconds; }
    /// The flight time of one image. [s]
    float DurationInSeconds() const { return _durationInSeconds; }
    /// Whether images fade out during their flight.
    bool IsFade() const { return _isFade; }
    /// [s]
    float DurationFadeInSeconds() const { return _durationFadeInSeconds; }
    /// From an image's launch to the start of its fade. [ms]
    std::int32_t DelayBeforeFadeInMilliseconds() const { return _delayBeforeFadeInMilliseconds; }

  private:
    float _delayInSeconds;
    float _durationInSeconds;
    bool _isFade;
    float _durationFadeInSeconds;
    std::int32_t _delayBeforeFadeInMilliseconds;
};

}  // namespace GameFrame
