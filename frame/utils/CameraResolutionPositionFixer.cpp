/*
 * Picks the position afresh on every update: at the default threshold 1080 by 1920 (0.5625) takes
 * the first, 1080 by 2160 (0.5) the second.
 */
#include "frame/utils/CameraResolutionPositionFixer.h"

#include "engine/core/Transform.h"
#include "engine/platform/Camera.h"

namespace GameFrame {

void CameraResolutionPositionFixer::Update() {
    const engine::Vec2 screen = engine::Camera::ScreenSize();
    if (screen.y <= 0.0f) {
        return;
    }
    const float ratio = screen.x / screen.y;
    transform().SetPosition(ratio > _radioFor16_9 ? _positionFor_16_9 : _positionFor_18_9);
}

}  // namespace GameFrame
