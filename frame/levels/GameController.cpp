/*
 * Links the end of a level to the pages, and the pages back to the next level. A raise on the
 * finish channel opens the end page; a later call loads a level and then shows the main page.
 * Level manager and page switcher are looked up through their handles on each use, and when one is
 * gone only its own step is skipped.
 */
#include "frame/levels/GameController.h"

#include "engine/core/Assert.h"
#include "engine/core/Scene.h"
#include "frame/pages/MainPageUI.h"
#include "frame/sound/HapticFeedback.h"

namespace GameFrame {

void GameController::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.gameIsFinishedEvent,
                  "the game controller has no game-finished channel");
    ENGINE_ASSERT(authoring.levelManager, "the game controller has no level manager");
    ENGINE_ASSERT(authoring.pageUIController, "the game controller has no page switcher");
    ENGINE_ASSERT(authoring.endPageClass != nullptr, "the game controller has no end page class");
    ENGINE_ASSERT(authoring.playerData, "the game controller has no score data");
    _gameIsFinishedEvent = authoring.gameIsFinishedEvent;
    _levelManager = authoring.levelManager;
    _pageUIController = authoring.pageUIController;
    _endPageClass = authoring.endPageClass;
    _playerData = authoring.playerData;
}

void GameController::OnEnable() {
    if (_gameIsFinishedEvent) {
        _gameIsFinishedEvent->OnGameFinished.Add(this, &GameController::OnGameFinished);
    }
}

void GameController::OnDisable() {
    if (_gameIsFinishedEvent) {
        _gameIsFinishedEvent->OnGameFinished.Remove(this, &GameController::OnGameFinished);
    }
    scene().Service<HapticFeedback>().Release();
}

void GameController::Start() {
    if (LevelManager* levelManager = _levelManager.Get()) {
        // Must precede the load: it fetches the stored index and the template count, without which
        // the run would begin at index 0.
        levelManager->Initialization();
        levelManager->LoadCurrent();
    }
    scene().Service<HapticFeedback>().Prepare();
}

void GameController::OnGameFinished(bool isWin) {
    const std::int32_t coins = _playerData ? _playerData->Score() : 0;
    PageUIController* pages = _pageUIController.Get();
    if (pages && _endPageClass) {
        // Order and kinds matter, because BoolAt and IntAt find a value by position and type: a
        // loss with 40 coins goes out as {false, 40}.
        pages->SwitchPageOn(*_endPageClass, {isWin, coins});
    }
}

void GameController::LoadNextLevel() {
    if (LevelManager* levelManager = _levelManager.Get()) {
        levelManager->LoadNextLevel();
    }
    // Follows the load, which stores the index that the main page builds its caption from; the
    // other way round the caption would show the old number.
    ShowMainPage();
}

void GameController::ReloadCurrentLevel() {
    if (LevelManager* levelManager = _levelManager.Get()) {
        levelManager->LoadCurrent();
    }
    ShowMainPage();
}

void GameController::ShowMainPage() {
    if (PageUIController* pages = _pageUIController.Get()) {
        pages->SwitchPageOn<MainPageUI>({});
    }
}

}  // namespace GameFrame
