#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "frame/events/GameIsFinishedEvent.h"
#include "frame/events/LevelData.h"
#include "frame/events/StartGameEvent.h"

namespace engine::ui {
class Canvas;
}

namespace GameFrame {

/// Sits on the root of every level template: carries the level's data and shows the level's
/// user interface while the level is played.
class LevelController : public engine::Component {
  public:
    /// Every member is required.
    struct Authoring {
        std::shared_ptr<StartGameEvent> startGameEvent;
        std::shared_ptr<GameIsFinishedEvent> gameIsFinishedEvent;
        std::shared_ptr<const GameFrame::LevelData> levelData;
    };
    void Configure(const Authoring& authoring);

    /// The level's data; null only for a controller added without its authoring.
    const GameFrame::LevelData* LevelData() const { return _levelData.get(); }

    /// Shows or hides the level's user interface.
    void SetActiveComponents(bool isActive);
    /// Hides the level's user interface, whatever the outcome.
    void Deactivate(bool isWin);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// The development keys (only with --dev): space wins the level, A loses it.
    void Update() override;

  private:
    std::shared_ptr<StartGameEvent> _startGameEvent;
    std::shared_ptr<GameIsFinishedEvent> _gameIsFinishedEvent;
    std::shared_ptr<const GameFrame::LevelData> _levelData;
    engine::Ref<engine::ui::Canvas> _canvas;
};

}  // namespace GameFrame
