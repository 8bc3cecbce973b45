#pragma once

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/fx/Animator.h"

namespace FightSystem::Monsters {

/// Drives the monster's four animation triggers.
class MonsterAnimatorController : public engine::Component {
  public:
    static constexpr const char* IDEL_TRIGGER = "Idle";
    static constexpr const char* ATTACK_TRIGGER = "Attack";
    static constexpr const char* MOVE_TRIGGER = "Move";
    static constexpr const char* DIE_TRIGGER = "Die";

    struct Authoring {
        engine::Ref<engine::Animator> animator;  ///< Required.
    };

    void Configure(const Authoring& authoring) {
        ExpectAuthoringBeforeAwake();
        ENGINE_ASSERT(authoring.animator, "MonsterAnimatorController: no animator");
        _animator = authoring.animator;
    }

    // Each clears the pending "Idle", "Attack" and "Move" triggers (never "Die") first, so only
    // the latest of them fires.
    void Idle() { Trigger(IDEL_TRIGGER); }
    void Attack() { Trigger(ATTACK_TRIGGER); }
    void Move() { Trigger(MOVE_TRIGGER); }
    void Die() { Trigger(DIE_TRIGGER); }

  private:
    void Trigger(const char* trigger);

    engine::Ref<engine::Animator> _animator;
};

}  // namespace FightSystem::Monsters
