/*
 * Seeds an empty save with two monsters, sets the coins and starts the tutorial, all in one pass
 * of Awake. The monsters go in as records through the view-model; no monster object is made here.
 * Configure has to come first, since Awake reads everything it stores. A null reference skips just
 * the step that needs it.
 */
#include "board/scene/StartMonstersCreator.h"

#include <string>

#include "board/save/MonstersVM.h"
#include "board/scene/Cells/Point.h"
#include "board/scene/Cells/PointsContainer.h"
#include "board/scene/UI/MergeTutorial.h"
#include "catalogue/MonsterAttackType.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "frame/events/ScoreData.h"

namespace MergeSystem {

void StartMonstersCreator::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.level >= 0 && authoring.level <= 9,
                  "StartMonstersCreator: level must lie within 0 to 9.");
    ENGINE_ASSERT(authoring.startCoins >= 0, "StartMonstersCreator: startCoins must be >= 0.");
    _level = authoring.level;
    _monsterPool = authoring.monsterPool;
    _pointsContainer.Reset(authoring.pointsContainer);
    scoreData = authoring.scoreData;
    _startCoins = authoring.startCoins;
    _tutorial.Reset(authoring.tutorial);
}

void StartMonstersCreator::Awake() {
    if (_monstersVM.Monsters().has_value()) {
        return;  // a save file existed, even an empty one: not a first run
    }
    CreateMonsters();
    AddStartCoins();
    if (UI::MergeTutorial* tutorial = _tutorial.Get()) {
        tutorial->ActivateTutorial();
    }
}

void StartMonstersCreator::CreateMonsters() {
    // The catalogue's entries are not read here. Its absence stops both monsters, while the coins
    // and the tutorial still follow.
    if (!_monsterPool) {
        return;
    }
    CreateMonster(MonsterAttackType::Ranged, 0);
    CreateMonster(MonsterAttackType::Melee, 1);
}

// Searches for the first free cell anew on each call and shifts it along x: if that cell is at X
// 2, Z 0, the ranged monster goes to (2, 0) and the melee one to (3, 0). Whether the shifted
// position can take a monster is left to TryAddMonster.
void StartMonstersCreator::CreateMonster(MonsterAttackType kind, int offsetX) {
    Cells::PointsContainer* container = _pointsContainer.Get();
    Cells::Point* cell = nullptr;
    if (!container || !container->TryGetNextFreePoint(cell)) {
        return;
    }
    // The board contents subscribe to the model only after this component was created, so no
    // cell turns busy in between and both searches find the same first cell.
    const engine::Vec2Int pos(cell->X() + offsetX, cell->Z());
    if (!_monstersVM.TryAddMonster(kind, _level, pos)) {
        engine::Log::Warning(std::string("The starting ") + MonsterAttackTypeName(kind) +
                             " monster was refused by the board at (" + std::to_string(pos.x) +
                             ", " + std::to_string(pos.y) + ")");
    }
}

void StartMonstersCreator::AddStartCoins() {
    if (scoreData) {
        scoreData->SetScore(_startCoins);
    }
}

}  // namespace MergeSystem
