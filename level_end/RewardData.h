#pragma once

#include <cstdint>

/// The progress toward unlocking a reward, kept in the settings store: the current reward's
/// index, its current step (from 1), and whether it, or every reward, is unlocked. The number
/// of steps depends on the level.
class RewardData {
  public:
    static constexpr const char* REWARD_INDEX_KEY_NAME = "RewardIndex";
    static constexpr const char* REWARD_STEP_UNLOCK_KEY_NAME = "RewardStepUnlock";
    static constexpr const char* REWARD_IS_UNLOCKED_KEY_NAME = "RewardIsUnlocked";
    static constexpr const char* REWARD_ALL_IS_UNLOCKED_KEY_NAME = "AllRewardIsUnlocked";

    /// The stored index, else the last one written in this run.
    std::int32_t RewardCurrentIndex() const;
    void SetRewardCurrentIndex(std::int32_t value);
    /// The stored step, else the last one written in this run (1 at first).
    std::int32_t RewardStepUnlock() const;
    /// A step beyond the number of steps starts over at 1.
    void SetRewardStepUnlock(std::int32_t value);
    /// True only when 1 is stored.
    bool RewardIsUnlocked() const;
    void SetRewardIsUnlocked(bool value);
    /// True only when 1 is stored.
    bool RewardAllIsUnlocked() const;
    void SetRewardAllIsUnlocked(bool value);

    /// Whether the current step has reached the number of steps.
    bool TryToUnlockReward() const;
    /// The number of steps for a level: 2 up to 1, 3 from 2 to 4, 5 from 5 on; remembered.
    std::int32_t GetMaxStepUnlock(std::int32_t levelNumber);
    std::int32_t MaxStepUnlock() const { return _maxStepUnlock; }

    /// Back to the first step of the first reward, nothing unlocked.
    void ClearData();
    /// Writes the fields to the store.
    void SaveData();

  private:
    std::int32_t _maxStepUnlock = 4;
    std::int32_t _rewardCurrentIndex = 0;
    std::int32_t _rewardStepUnlock = 1;
    bool _rewardIsUnlocked = false;
    bool _rewardAllIsUnlocked = false;
};
