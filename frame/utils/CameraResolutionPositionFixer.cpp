/*
 * Picks the position anew in Update, so a changed screen size takes effect while running.
 */
#include "frame/utils/CameraResolutionPositionFixer.h"

#include "engine/core/Assert.h"
#include "engine/core/Transform.h"
#include "engine/platform/Camera.h"

namespace GameFrame {

void CameraResolutionPositionFixer::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.ratioThreshold > 0.0f, "the screen ratio threshold is not positive");
    _positionFor_16_9 = authoring.positionFor16By9;
    _positionFor_18_9 = authoring.positionFor18By9;
    _radioFor16_9 = authoring.ratioThreshold;
}

void CameraResolutionPositionFixer::Update() {
    const engine::Vec2 screen = engine::Camera::ScreenSize();
    // Without a height there is no ratio to compute, so the object stays where it is.
    if (screen.y <= 0.0f) {
        return;
    }
    const float ratio = screen.x / screen.y;
    // With a threshold of 0.56, 1080 by 1920 gives 0.5625 and the first position; 1080 by 2160
    // gives 0.5 and the second.
    transform().SetPosition(ratio > _radioFor16_9 ? _positionFor_16_9 : _positionFor_18_9);
}

}  // namespace GameFrame
