#pragma once

#include "fight/Characters/Character.h"

namespace FightSystem::Player {

/// The player's character. A monster that dies while fighting it pays coins to the player.
class PlayerController : public Characters::Character {
  public:
    PlayerController() = default;
};

}  // namespace FightSystem::Player
