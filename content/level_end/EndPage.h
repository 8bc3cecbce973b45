#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace GameFrame {
class AdvController;
class GameController;
}  // namespace GameFrame

#include <typeinfo>

namespace content {

class FrameAssets;

/// The page class that a finished level opens: the end-of-level page.
const std::type_info& EndPageClass();

/// Builds the end-of-level page under the page switcher's object: the win and lose panels with
/// their claim buttons, the caption, the page's coin counter, the continue button, the arrow
/// mini-game and, after a win, the reward progress. Its numbers come from level_end.json.
void BuildEndPage(engine::Scene& scene, engine::GameObject& pages, const FrameAssets& assets,
                  GameFrame::GameController& controller, GameFrame::AdvController& adv);

}  // namespace content
