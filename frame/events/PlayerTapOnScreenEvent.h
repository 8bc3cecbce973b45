#pragma once

#include "engine/core/CallbackList.h"

namespace GameFrame {

/// Announces a tap on the screen. Nothing in the game raises or hears it yet.
class PlayerTapOnScreenEvent {
  public:
    engine::CallbackList<> OnTap;

    void Raise() const { OnTap.Raise(); }
};

}  // namespace GameFrame
