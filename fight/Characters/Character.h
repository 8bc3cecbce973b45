#pragma once

#include "engine/core/Component.h"

namespace FightSystem::Characters {

/// A fighter of the arena that leads an army of monsters; the player's character and every
/// enemy derive from it. A monster only needs to know which character it fights and where that
/// character stands (its transform); the fight itself is built on top of this class.
class Character : public engine::Component {
  public:
    ~Character() override = default;

  protected:
    Character() = default;
};

}  // namespace FightSystem::Characters
