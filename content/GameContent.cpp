#include "content/GameContent.h"

#include "engine/core/Scene.h"

namespace content {

void BuildGame(engine::Scene& scene) {
    // The game's root; the frame, board and fight content hang below it as they are built.
    scene.CreateObject("Game");
}

}  // namespace content
