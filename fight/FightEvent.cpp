/*
 * Moves the shared count by one per call, then notifies the listeners.
 */
#include "fight/FightEvent.h"

namespace FightSystem {

void FightEvent::Raise(bool isStart) {
    _activeFights += isStart ? 1 : -1;
    OnFightEvent.Raise(isStart);
}

}  // namespace FightSystem
