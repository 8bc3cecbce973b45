#include "content/GameContent.h"

#include <memory>

#include "content/LevelTemplates.h"
#include "content/frame/FrameAssets.h"
#include "content/frame/FrameScene.h"
#include "engine/core/Scene.h"
#include "frame/levels/LevelManagerData.h"

namespace content {

void BuildGame(engine::Scene& scene) {
    // The frame's data files are opened here, before anything is built from them.
    FrameAssets& frame = FrameAssets::Of(scene);
    // The level templates read the other parts' content files when a level is copied; making
    // them here keeps the frame's assets free of any one level's builders.
    frame.levelManagerData =
        std::make_shared<GameFrame::LevelManagerData>(MakeLevelTemplates(frame));
    BuildFrameScene(scene);
}

}  // namespace content
