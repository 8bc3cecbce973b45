#pragma once

#include <cstdint>

namespace engine {

/// The two clocks of the frame loop: game time (scaled by the time scale) and real time
/// (unscaled). Both advance only when the loop is stepped, so tests control them exactly.
class FrameClock {
  public:
    static constexpr float kFixedDeltaTime = 0.02f;      ///< Physics step. [s]
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;  ///< Longest frame fed to physics. [s]

    /// Game time since the start. [s]
    float Time() const { return static_cast<float>(time_); }
    /// Real time since the start, unaffected by the time scale. [s]
    float RealTime() const { return static_cast<float>(realTime_); }
    double PreciseTime() const { return time_; }
    double PreciseRealTime() const { return realTime_; }
    /// Game time of the current frame; the physics step while physics-step hooks run. [s]
    float DeltaTime() const { return inPhysicsStep_ ? kFixedDeltaTime : deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float FixedDeltaTime() const { return kFixedDeltaTime; }
    /// Game time of the current physics step. [s]
    float FixedTime() const { return static_cast<float>(fixedTime_); }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    /// Frames begun since the start; the first frame is 1.
    std::int64_t FrameCount() const { return frameCount_; }

    /// Starts a frame of the given real duration and returns how many physics steps it holds.
    int BeginFrame(float realDeltaTime);
    void BeginPhysicsStep();
    void EndPhysicsStep() { inPhysicsStep_ = false; }

  private:
    double time_ = 0;
    double realTime_ = 0;
    double fixedTime_ = 0;
    double physicsAccumulator_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    std::int64_t frameCount_ = 0;
    bool inPhysicsStep_ = false;
};

}  // namespace engine
