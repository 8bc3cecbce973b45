/*
 * Makes one template per configured level and, when a template is copied, builds that level's
 * object tree. The root and its controller come first, then the interface canvas, then the board
 * and fight phases that place their elements under both. A level's position in the money list
 * becomes its index, which names the template and is passed on to the fight phase.
 */
#include "content/LevelTemplates.h"

#include <memory>
#include <string>

#include "content/board/BoardPhase.h"
#include "content/fight/FightPhase.h"
#include "content/frame/FrameAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frame/levels/LevelController.h"

namespace content {
namespace {

/// Below the frame's pages, which must cover the level's interface.
constexpr int kLevelCanvasSortingOrder = 0;

engine::GameObject& BuildLevelCanvas(engine::Scene& scene, engine::GameObject& root,
                                     const FrameData::Ui& ui) {
    engine::GameObject& canvasObject = scene.CreateObject("LevelCanvas", &root);
    canvasObject.AddComponent<engine::ui::RectTransform>();
    engine::ui::Canvas& canvas = canvasObject.AddComponent<engine::ui::Canvas>();
    canvas.SetReferenceResolution(ui.referenceResolution);
    canvas.SetSortingOrder(kLevelCanvasSortingOrder);
    // Rows laid out across the reference width keep their room on every tall phone.
    canvas.SetKeepsReferenceWidth(true);
    return canvasObject;
}

}  // namespace

std::vector<engine::TemplatePtr> MakeLevelTemplates(const FrameAssets& assets) {
    std::vector<engine::TemplatePtr> levels;
    const std::vector<std::int32_t>& money = assets.Data().levels.moneyToEarn;
    for (std::size_t i = 0; i < money.size(); ++i) {
        levels.push_back(MakeLevelTemplate(static_cast<int>(i), money[i]));
    }
    return levels;
}

engine::TemplatePtr MakeLevelTemplate(int index, std::int32_t moneyToEarn) {
    // Created outside the builder and captured as a shared pointer, so repeated copies of this
    // level use the same data object, which lives as long as something holds it.
    auto levelData = std::make_shared<GameFrame::LevelData>(GameFrame::LevelData{moneyToEarn});
    return engine::MakeTemplate(
        "Level" + std::to_string(index),
        [index, levelData](engine::Scene& scene) -> engine::GameObject& {
            // The assets are looked up in the scene at copy time, so the template keeps no
            // reference to the ones its maker was given.
            const FrameAssets& assets = FrameAssets::Of(scene);
            engine::GameObject& root = scene.CreateObject("Level");
            root.AddComponent<GameFrame::LevelController>(
                {assets.startGameEvent, assets.gameIsFinishedEvent, levelData});
            engine::GameObject& canvas = BuildLevelCanvas(scene, root, assets.Data().ui);
            BuildLevelPhases(scene, root, canvas, index);
            return root;
        });
}

void BuildLevelPhases(engine::Scene& scene, engine::GameObject& root, engine::GameObject& canvas,
                      int index) {
    // The board has to come first: the fight phase takes the objects it returns.
    const BoardPhaseObjects board = BuildBoardPhase(scene, root, canvas);
    BuildFightPhase(scene, root, canvas, index, board);
}

}  // namespace content
