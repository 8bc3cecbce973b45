#pragma once

namespace engine {
class Scene;
}

namespace content {

/// Assembles the game's start scene from the authoring data: opens the frame's content files,
/// makes the level templates, then builds cameras, pages and the game controller that loads
/// the first level on its first frame.
void BuildGame(engine::Scene& scene);

}  // namespace content
