#pragma once

#include "frame/utils/PlayerAnimationController.h"

/// The animation triggers of a fight character, the player's and the enemies': "Run", "Idle",
/// "Cry" and "Cast". Every trigger first clears the four, so only the latest one is pending.
class AnimatorController : public GameFrame::PlayerAnimationController {
  public:
    static constexpr const char* kRun = "Run";
    static constexpr const char* kIdle = "Idle";
    static constexpr const char* kCry = "Cry";
    static constexpr const char* kCast = "Cast";

    /// "Run" when moving, else "Idle"; the base class's move flag is left alone.
    void SetIsMove(bool isMove) override;
    void PlayCast();
    void PlayCry();

  private:
    void ResetTriggers();
    void SetTrigger(const char* trigger);
};
