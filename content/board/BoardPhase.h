#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace engine::ui {
class Button;
}
namespace MergeSystem {
class MonstersContainer;
}

namespace content {

/// What the board phase of a level is made of, for the builders of the phases after it.
struct BoardPhaseObjects {
    /// "BoardPhase": hidden at the switch to the fight, which ends the tutorial with it.
    engine::GameObject* phase = nullptr;
    /// The board's monsters, which become the player's army.
    MergeSystem::MonstersContainer* monsters = nullptr;
    /// "StartButton" on the level's canvas, the control that starts the fight.
    engine::ui::Button* startButton = nullptr;
    /// "BoardInterface" on the level's canvas: the shop buttons, the start button, the
    /// tutorial's fingers and the new-monster panel, hidden together at the switch.
    engine::GameObject* interface = nullptr;
};

/// Builds the board phase of a level under its root, in the order the board needs: the grid
/// with its markers, the starting army, then the board contents and drag and drop; and on the
/// level's canvas, under one "BoardInterface" element, the shop buttons, the start button, the
/// new-monster panel and the tutorial's fingers.
BoardPhaseObjects BuildBoardPhase(engine::Scene& scene, engine::GameObject& root,
                                  engine::GameObject& canvas);

}  // namespace content
