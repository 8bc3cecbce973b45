#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Template.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

class FrameAssets;

/// The level templates of the game, one per entry of frame_levels.json, in order.
std::vector<engine::TemplatePtr> MakeLevelTemplates(const FrameAssets& assets);

/// One level template: a root "Level" with its LevelController and LevelData, the level's
/// interface canvas "LevelCanvas" (shown while the level is played), and the level's phases.
engine::TemplatePtr MakeLevelTemplate(int index, std::int32_t moneyToEarn);

/// The phases of one level, built under its root; the level's interface elements go on the
/// canvas: the board phase, then the fight phase and the switch between them.
void BuildLevelPhases(engine::Scene& scene, engine::GameObject& root, engine::GameObject& canvas,
                      int index);

}  // namespace content
