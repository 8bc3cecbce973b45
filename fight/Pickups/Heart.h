#pragma once

#include "fight/Pickups/Pickup.h"

namespace FightSystem {

/// A heart, left by a dead enemy: the player's character takes it once, and its value is
/// shared among the living monsters of the player's army.
class Heart : public Pickup {
  public:
    struct Authoring {
        Pickup::Authoring pickup;
    };
    void Configure(const Authoring& authoring) { ConfigurePickup(authoring.pickup); }

  protected:
    void Take(engine::Collider& player) override;
};

}  // namespace FightSystem
