#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace FightSystem::Monsters {

class Monster;

/// Sits on the monster's animated model and forwards the attack animation's effect moment.
class MonsterVisual : public engine::Component {
  public:
    struct Authoring {
        engine::Ref<Monster> monster;
    };

    void Configure(const Authoring& authoring) {
        ExpectAuthoringBeforeAwake();
        _monster = authoring.monster;
    }

    /// Called by the attack animation at the moment the strike or shot is seen.
    void PlayAttackEffect();

  private:
    engine::Ref<Monster> _monster;
};

}  // namespace FightSystem::Monsters
