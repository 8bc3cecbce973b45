#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "fight/Pickups/Pickup.h"

namespace engine {
class ParticleSystem;
}
namespace GameFrame {
class RewardFlyingEvent;
}

namespace FightSystem {

/// A coin of the arena: the player's character takes it once; its coins fly to the counter.
class Coin : public Pickup {
  public:
    struct Authoring {
        Pickup::Authoring pickup;
        engine::Ref<engine::ParticleSystem> particle;  ///< Played when the coin is taken.
        /// The flying-coins channel; may be empty, then the coin gives nothing.
        std::shared_ptr<const GameFrame::RewardFlyingEvent> rewardFlyingEvent;
    };
    void Configure(const Authoring& authoring);

  protected:
    void Take(engine::Collider& player) override;

  private:
    engine::Ref<engine::ParticleSystem> _particle;
    std::shared_ptr<const GameFrame::RewardFlyingEvent> _rewardFlyingEvent;
};

}  // namespace FightSystem
