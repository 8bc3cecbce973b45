#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace FightSystem {

class BattleRoyale;

/// Keeps its object inside the zone: found outside, it is put back 0.02 inside the rim on the
/// line from the world origin through it.
class AreaPosition : public engine::Component {
  public:
    static constexpr float kRimInset = 0.02f;  ///< [world units]

    struct Authoring {
        engine::Ref<BattleRoyale> battleRoyale;
    };
    void Configure(const Authoring& authoring) {
        ExpectAuthoringBeforeAwake();
        _battleRoyale = authoring.battleRoyale;
    }

    void Update() override;

  private:
    engine::Ref<BattleRoyale> _battleRoyale;
};

}  // namespace FightSystem
