#pragma once

#include "fight/Characters/Character.h"

namespace content {

/// A character of the fight test scene: the base fighter with no steering of its own, so the
/// scene shows two armies fighting before the arena's player and enemies exist.
class FightTestCharacter : public FightSystem::Characters::Character {};

}  // namespace content
