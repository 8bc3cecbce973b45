#pragma once

#include <memory>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "frame/events/GameIsFinishedEvent.h"
#include "frame/events/ScoreData.h"
#include "frame/levels/LevelManager.h"
#include "frame/pages/PageUIController.h"

namespace GameFrame {

/// Turns the loop of levels: loads the saved level on its first frame, opens the end page when
/// a level ends, and loads the next or the same level when the end page asks.
class GameController : public engine::Component {
  public:
    /// Every member is required.
    struct Authoring {
        std::shared_ptr<GameIsFinishedEvent> gameIsFinishedEvent;
        engine::Ref<LevelManager> levelManager;
        engine::Ref<PageUIController> pageUIController;
        /// The page that a finished level opens; content registers it, so the frame does not
        /// name the end page's type.
        const std::type_info* endPageClass = nullptr;
        /// The coins, handed to the end page when it opens.
        std::shared_ptr<ScoreData> playerData;
    };
    void Configure(const Authoring& authoring);

    /// The end-of-level page subscribes to it through this controller.
    GameIsFinishedEvent* GameIsFinished() const { return _gameIsFinishedEvent.get(); }

    /// Opens the end page with [isWin, the coin count now].
    void OnGameFinished(bool isWin);
    /// After a win: the next level, then the main page.
    void LoadNextLevel();
    /// After a loss: the same level again, then the main page.
    void ReloadCurrentLevel();

    LevelManager* GetLevelManager() const { return _levelManager.Get(); }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

  private:
    void ShowMainPage();

    std::shared_ptr<GameIsFinishedEvent> _gameIsFinishedEvent;
    engine::Ref<LevelManager> _levelManager;
    engine::Ref<PageUIController> _pageUIController;
    std::shared_ptr<ScoreData> _playerData;
    const std::type_info* _endPageClass = nullptr;
};

}  // namespace GameFrame
