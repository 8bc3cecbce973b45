#pragma once

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace FightSystem::Monsters {

class Monster;

/// Sits on the monster's animated model and forwards the attack animation's effect moment.
class MonsterVisual : public engine::Component {
  public:
    struct Authoring {
        engine::Ref<Monster> monster;  ///< The monster it shows. Required.
    };

    void Configure(const Authoring& authoring) {
        ExpectAuthoringBeforeAwake();
        ENGINE_ASSERT(authoring.monster, "MonsterVisual: no monster");
        _monster = authoring.monster;
    }

    /// Called by the attack animation at the moment the strike or shot is seen.
    void PlayAttackEffect();

  private:
    engine::Ref<Monster> _monster;
};

}  // namespace FightSystem::Monsters
