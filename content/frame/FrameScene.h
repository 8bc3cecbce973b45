#pragma once

namespace engine {
class Scene;
}

namespace content {

/// Builds the frame's start scene: the main camera, the game controller with the level
/// manager, the frame's canvas (pages, coin counter, flying coins, start overlay) and the
/// background music. The game controller loads the stored level on the first frame.
void BuildFrameScene(engine::Scene& scene);

}  // namespace content
