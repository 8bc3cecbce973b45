#pragma once

#include <cstdint>

#include "engine/core/CallbackList.h"

namespace FightSystem::Characters {
class Character;
}

namespace FightSystem {

/// The shared count of characters that are in a fight: a character that enters a fight adds one,
/// one that leaves subtracts one, so a fight between two characters counts two. A data asset: it
/// keeps its count across levels until the fight driver resets it.
class FightEvent {
  public:
    std::int32_t ActiveFights() const { return _activeFights; }

    /// Counts a character in (true) or out (false) of a fight, then tells the listeners, which
    /// read the updated count.
    void Raise(bool isStart);
    /// Back to no fight.
    void ResetValues() { _activeFights = 0; }

    /// True: a character entered a fight; false: a character left one.
    engine::CallbackList<bool> OnFightEvent;
    /// A character has entered a fight with the opponent (after the count grew).
    engine::CallbackList<Characters::Character&, Characters::Character&> OnCharacterEntered;
    /// A character has left its fight (after the count dropped).
    engine::CallbackList<Characters::Character&> OnCharacterLeft;

  private:
    std::int32_t _activeFights = 0;
};

}  // namespace FightSystem
