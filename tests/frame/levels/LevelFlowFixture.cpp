/*
 * Builds a small scene with level templates, a level manager, a page switcher and a game
 * controller for the level flow tests. BuildGame instantiates the whole tree in one go and fills
 * the fixture's raw pointers, but no level is live until a frame is stepped. The switcher and a
 * level-changed listener write down what the game does, so that tests can compare it afterwards.
 */
#include "tests/frame/levels/LevelFlowFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frame/levels/LevelController.h"
#include "frame/pages/MainPageUI.h"
#include "level_end/EndGamePageUI.h"

namespace frame_tests {

void RecordingSwitcher::SwitchPageOn(const std::type_info& pageClass,
                                     const GameFrame::PageParameters& parameters) {
    // The text of type_info::name() differs between compilers, so the two pages in use get fixed
    // names that tests can compare.
    const std::string name = pageClass == typeid(EndGamePageUI)           ? "EndGamePageUI"
                             : pageClass == typeid(GameFrame::MainPageUI) ? "MainPageUI"
                                                                          : pageClass.name();
    // Recorded before the base call, so a request is written down even if the base finds no page
    // for it.
    switches.push_back(Switch{name, parameters});
    PageUIController::SwitchPageOn(pageClass, parameters);
}

engine::TemplatePtr LevelFlowFixture::MakeLevel(int index) {
    const std::string name = "Level" + std::to_string(index);
    // Captured by value, because the builder runs after MakeLevel has returned.
    return engine::MakeTemplate(name, [this, name, index](engine::Scene& s) -> engine::GameObject& {
        engine::GameObject& root = s.CreateObject(name);
        root.AddComponent<GameFrame::LevelController>(
            {startGame, gameFinished,
             std::make_shared<GameFrame::LevelData>(GameFrame::LevelData{100 + index})});
        engine::GameObject& ui = s.CreateObject("LevelUI" + std::to_string(index), &root);
        ui.AddComponent<engine::ui::RectTransform>();
        ui.AddComponent<engine::ui::Canvas>();
        return root;
    });
}

void LevelFlowFixture::BuildGame(int templateCount) {
    std::vector<engine::TemplatePtr> levels;
    for (int i = 0; i < templateCount; ++i) {
        levels.push_back(MakeLevel(i));
    }
    BuildGame(std::move(levels));
}

void LevelFlowFixture::BuildGame(std::vector<engine::TemplatePtr> levels) {
    levelData = std::make_shared<GameFrame::LevelManagerData>(std::move(levels));
    // The listener is added before the tree is instantiated, so the first load is heard too.
    levelChanged->OnLevelChanged.Add(this, "hear", [this](const GameFrame::LevelData& data) {
        levelsHeard.push_back(data.moneyToEarn);
    });
    const engine::TemplatePtr game =
        engine::MakeTemplate("Game", [this](engine::Scene& s) -> engine::GameObject& {
            engine::GameObject& root = s.CreateObject("Game");
            levelManager = &s.CreateObject("Levels", &root)
                                .AddComponent<GameFrame::LevelManager>({levelData, levelChanged});
            engine::GameObject& pages = s.CreateObject("Pages", &root);
            switcher = &pages.AddComponent<RecordingSwitcher>();
            s.CreateObject("MainPage", &pages).AddComponent<GameFrame::MainPageUI>();
            s.CreateObject("EndPage", &pages).AddComponent<EndGamePageUI>();
            // Made last, because its parameters dereference levelManager and switcher, which this
            // builder has only just set.
            controller =
                &s.CreateObject("Controller", &root)
                     .AddComponent<GameFrame::GameController>(
                         {gameFinished, *levelManager, *switcher, &typeid(EndGamePageUI), score});
            return root;
        });
    scene().Instantiate(game);
    // Initialize collects the pages, so it has to follow the instantiation that creates them.
    switcher->Initialize({});
}

std::string LevelFlowFixture::LiveLevelName() const {
    const engine::GameObject* level = levelManager->CurrentLevelObject();
    return level == nullptr ? "" : level->Name();
}

}  // namespace frame_tests
