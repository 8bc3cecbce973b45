#pragma once

#include "engine/core/CallbackList.h"

namespace GameFrame {

/// Announces that play starts (true) or stops (false); the start overlay raises it.
class StartGameEvent {
  public:
    engine::CallbackList<bool> OnGameStarted;

    void Raise(bool active) const { OnGameStarted.Raise(active); }
};

}  // namespace GameFrame
