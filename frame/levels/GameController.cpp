#include "frame/levels/GameController.h"

#include "engine/core/Scene.h"
#include "frame/pages/MainPageUI.h"
#include "frame/sound/HapticFeedback.h"

namespace GameFrame {

void GameController::OnEnable() {
    if (gameIsFinishedEvent) {
        gameIsFinishedEvent->OnGameFinished.Add(this, &GameController::OnGameFinished);
    }
}

void GameController::OnDisable() {
    if (gameIsFinishedEvent) {
        gameIsFinishedEvent->OnGameFinished.Remove(this, &GameController::OnGameFinished);
    }
    scene().Service<HapticFeedback>().Release();
}

void GameController::Start() {
    if (LevelManager* levelManager = _levelManager.Get()) {
        levelManager->Initialization();
        levelManager->LoadCurrent();
    }
    scene().Service<HapticFeedback>().Prepare();
}

void GameController::OnGameFinished(bool isWin) {
    const std::int32_t coins = _playerData ? _playerData->Score() : 0;
    PageUIController* pages = _pageUIController.Get();
    if (pages && _endPageClass) {
        pages->SwitchPageOn(*_endPageClass, {isWin, coins});
    }
}

void GameController::LoadNextLevel() {
    if (LevelManager* levelManager = _levelManager.Get()) {
        levelManager->LoadNextLevel();
    }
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
