/*
 * Moves a level from its board phase to its fight, once. SwitchStateToFight hides the two board
 * objects, gathers the monsters still present in the container's map and passes them to the fight
 * system. The latch _isSwitched is never cleared here.
 */
#include "fight/SwitchSystem/SwitchStates.h"

#include <vector>

#include "board/scene/MonstersContainer.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "fight/FightSystem.h"

namespace SwitchSystem {

void SwitchStates::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.monstersContainer && authoring.fightSystem && authoring.margeSystem &&
                      authoring.margeInterface,
                  "SwitchStates: a phase's object is missing");
    _monstersContainer = authoring.monstersContainer;
    _fightSystem = authoring.fightSystem;
    _margeSystem = authoring.margeSystem;
    _margeInterface = authoring.margeInterface;
}

void SwitchStates::SwitchStateToFight() {
    if (_isSwitched) {
        return;
    }
    // Set before any other work, so a call arriving while the objects are being switched off also
    // returns early.
    _isSwitched = true;
    std::vector<FightSystem::Monsters::Monster*> monsters;
    if (engine::GameObject* board = _margeSystem.Get()) {
        board->SetActive(false);
    }
    if (engine::GameObject* interface = _margeInterface.Get()) {
        interface->SetActive(false);
    }
    if (const MergeSystem::MonstersContainer* container = _monstersContainer.Get()) {
        for (const auto& entry : container->MonsterMap()) {
            // Map entries without a monster are skipped, so StartState receives no null pointers,
            // though the list itself may be empty.
            if (FightSystem::Monsters::Monster* monster = entry.monster.Get()) {
                monsters.push_back(monster);
            }
        }
    }
    if (FightSystem::FightSystem* fight = _fightSystem.Get()) {
        fight->StartState(monsters);
    }
}

}  // namespace SwitchSystem
