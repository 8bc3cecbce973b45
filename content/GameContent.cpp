#include "content/GameContent.h"

#include "content/frame/FrameScene.h"
#include "engine/core/Scene.h"

namespace content {

void BuildGame(engine::Scene& scene) {
    BuildFrameScene(scene);
}

}  // namespace content
