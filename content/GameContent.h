#pragma once

namespace engine {
class Scene;
}

namespace content {

/// Assembles the game's start scene from the authoring data: cameras, pages and the game
/// controller that loads the first level on its first frame.
void BuildGame(engine::Scene& scene);

}  // namespace content
