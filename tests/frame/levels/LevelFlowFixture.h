#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Scene.h"
#include "frame/events/GameIsFinishedEvent.h"
#include "frame/events/LevelChangedEvent.h"
#include "frame/events/ScoreData.h"
#include "frame/events/StartGameEvent.h"
#include "frame/levels/GameController.h"
#include "frame/levels/LevelManager.h"
#include "frame/levels/LevelManagerData.h"
#include "frame/pages/PageUIController.h"
#include "tests/support/SceneFixture.h"

namespace frame_tests {

/// A page switcher that also writes down every switch asked of it.
class RecordingSwitcher : public GameFrame::PageUIController {
  public:
    struct Switch {
        std::string page;
        GameFrame::PageParameters parameters;
    };
    using PageUIController::SwitchPageOn;
    void SwitchPageOn(const std::type_info& pageClass,
                      const GameFrame::PageParameters& parameters) override;

    std::vector<Switch> switches;
};

/// A game of the frame alone: level templates "Level0".."LevelN-1" (each with a level
/// interface canvas "LevelUI<i>" and moneyToEarn 100 + i), a level manager, the game
/// controller and a switcher with the main page and the end page.
class LevelFlowFixture : public testing_support::SceneFixture {
  protected:
    void BuildGame(int templateCount);
    /// The same game over the given level templates.
    void BuildGame(std::vector<engine::TemplatePtr> levels);
    engine::TemplatePtr MakeLevel(int index);

    /// The live level copy's name, or "" before a load.
    std::string LiveLevelName() const;
    int StoredLevel() { return services().Settings().GetInt("Level", -100); }

    std::shared_ptr<GameFrame::GameIsFinishedEvent> gameFinished =
        std::make_shared<GameFrame::GameIsFinishedEvent>();
    std::shared_ptr<GameFrame::StartGameEvent> startGame =
        std::make_shared<GameFrame::StartGameEvent>();
    std::shared_ptr<GameFrame::LevelChangedEvent> levelChanged =
        std::make_shared<GameFrame::LevelChangedEvent>();
    std::shared_ptr<GameFrame::ScoreData> score = std::make_shared<GameFrame::ScoreData>();
    std::shared_ptr<GameFrame::LevelManagerData> levelData;

    GameFrame::LevelManager* levelManager = nullptr;
    GameFrame::GameController* controller = nullptr;
    RecordingSwitcher* switcher = nullptr;
    /// moneyToEarn of every level-changed raise.
    std::vector<int> levelsHeard;
};

}  // namespace frame_tests
