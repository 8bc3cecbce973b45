/*
 * Ties the visibility of a level's canvas to two shared channels. The canvas is hidden on
 * creation, follows the payload of the start channel, and is hidden again when the game-finished
 * channel is raised. In development mode two keys raise that same channel, so a forced ending
 * reaches the same listeners as a played one.
 */
#include "frame/levels/LevelController.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Services.h"
#include "engine/ui/Canvas.h"

namespace GameFrame {

void LevelController::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.startGameEvent, "the level has no game-start channel");
    ENGINE_ASSERT(authoring.gameIsFinishedEvent, "the level has no game-finished channel");
    ENGINE_ASSERT(authoring.levelData, "the level has no level data");
    _startGameEvent = authoring.startGameEvent;
    _gameIsFinishedEvent = authoring.gameIsFinishedEvent;
    _levelData = authoring.levelData;
}

void LevelController::Awake() {
    // The lookup must come before the hiding, which does nothing while the handle is empty.
    _canvas.Reset(gameObject().GetComponentInChildren<engine::ui::Canvas>(false));
    SetActiveComponents(false);
}

void LevelController::OnEnable() {
    if (_startGameEvent) {
        _startGameEvent->OnGameStarted.Add(this, &LevelController::SetActiveComponents);
    }
    if (_gameIsFinishedEvent) {
        _gameIsFinishedEvent->OnGameFinished.Add(this, &LevelController::Deactivate);
    }
}

void LevelController::OnDisable() {
    if (_startGameEvent) {
        _startGameEvent->OnGameStarted.Remove(this, &LevelController::SetActiveComponents);
    }
    if (_gameIsFinishedEvent) {
        _gameIsFinishedEvent->OnGameFinished.Remove(this, &LevelController::Deactivate);
    }
}

void LevelController::SetActiveComponents(bool isActive) {
    if (engine::ui::Canvas* canvas = _canvas.Get()) {
        canvas->gameObject().SetActive(isActive);
    }
}

// Stands between the channel and SetActiveComponents because the payload means "won" here;
// subscribed directly, a win would show the interface instead of hiding it.
void LevelController::Deactivate(bool /*isWin*/) {
    SetActiveComponents(false);
}

void LevelController::Update() {
    engine::Services* services = engine::Services::Current();
    if (services == nullptr || !services->DevMode() || !_gameIsFinishedEvent) {
        return;
    }
    // If both keys are reported in one update, only the win is raised.
    if (services->Input().KeyDown("space")) {
        _gameIsFinishedEvent->Raise(true);
    } else if (services->Input().KeyDown("a")) {
        _gameIsFinishedEvent->Raise(false);
    }
}

}  // namespace GameFrame
