#pragma once

#include <cstdint>

#include "engine/core/CallbackList.h"

namespace GameFrame {

/// The coins. The persistent count lives in the settings store under "Score" and is always read
/// from there; LocalScore counts the coins of the running level in memory only.
class ScoreData {
  public:
    static constexpr const char* SCORE_KEY_NAME = "Score";

    /// Raised on every write of Score, with the new count.
    engine::CallbackList<std::int32_t> OnScoreChanged;

    /// The stored coin count; 0 when nothing is stored yet.
    std::int32_t Score() const;
    /// Stores the count and notifies, also when it is unchanged. No range check: callers that
    /// subtract check the balance first. The store is not flushed here.
    void SetScore(std::int32_t value);

    /// Coins earned during the current level; never stored, 0 at the start of a run.
    std::int32_t LocalScore() const { return _localScore; }
    void SetLocalScore(std::int32_t value) { _localScore = value; }

    /// Stores the last assigned count again (for a button of the authoring data).
    void Save();

  private:
    std::int32_t _score = 0;
    std::int32_t _localScore = 0;
};

}  // namespace GameFrame
