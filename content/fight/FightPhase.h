#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

struct BoardPhaseObjects;

/// Builds the fight phase of a level under its root: the fight driver's object "FightPhase"
/// (inactive until the switch) with the arena, the zone, the coins, the player's character and
/// the camera rig; on the level's canvas the joystick and the versus panel; and the state switch
/// bound to the board's start button.
void BuildFightPhase(engine::Scene& scene, engine::GameObject& root, engine::GameObject& canvas,
                     int levelIndex, const BoardPhaseObjects& board);

}  // namespace content
