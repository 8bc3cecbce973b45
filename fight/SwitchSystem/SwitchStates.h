#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
namespace MergeSystem {
class MonstersContainer;
}
namespace FightSystem {
class FightSystem;
}

namespace SwitchSystem {

/// Ends the board phase: hides the board and its interface and hands the board's monsters to
/// the level's fight driver. Bound to the board's start button.
class SwitchStates : public engine::Component {
  public:
    /// Every reference is required.
    struct Authoring {
        engine::Ref<MergeSystem::MonstersContainer> monstersContainer;
        engine::Ref<FightSystem::FightSystem> fightSystem;
        /// The root of the board phase.
        engine::Ref<engine::GameObject> margeSystem;
        /// The board's interface (shop, start button, tutorial fingers, panel); it sits on the
        /// level's canvas, not under the board's root, so it is hidden on its own.
        engine::Ref<engine::GameObject> margeInterface;
    };
    void Configure(const Authoring& authoring);

    /// Runs once per level: a second run would make the army and the enemies again.
    void SwitchStateToFight();

  private:
    engine::Ref<MergeSystem::MonstersContainer> _monstersContainer;
    engine::Ref<FightSystem::FightSystem> _fightSystem;
    engine::Ref<engine::GameObject> _margeSystem;
    engine::Ref<engine::GameObject> _margeInterface;
    bool _isSwitched = false;
};

}  // namespace SwitchSystem
