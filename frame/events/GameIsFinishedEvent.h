#pragma once

#include "engine/core/CallbackList.h"

namespace GameFrame {

/// Announces the end of a level; the payload is true when the level was won.
class GameIsFinishedEvent {
  public:
    engine::CallbackList<bool> OnGameFinished;

    void Raise(bool isWin) const { OnGameFinished.Raise(isWin); }
};

}  // namespace GameFrame
