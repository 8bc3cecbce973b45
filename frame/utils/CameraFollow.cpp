/*
 * Start records the offset to the followed object, and each late update then covers part of the
 * way to the object plus that offset.
 */
#include "frame/utils/CameraFollow.h"

#include "engine/core/FrameClock.h"

namespace GameFrame {

void CameraFollow::Start() {
    if (engine::GameObject* followed = _followObject.Get()) {
        _offset = transform().Position() - followed->transform().Position();
    }
}

void CameraFollow::LateUpdate() {
    engine::GameObject* followed = _followObject.Get();
    if (!_isActive || followed == nullptr) {
        return;
    }
    const engine::Vec3 own = transform().Position();
    const engine::Vec3 goal = followed->transform().Position() + _offset;
    // Speed 5 over 0.02 s covers a tenth of the gap; the clamp stops a long frame from
    // overshooting.
    const float step = engine::math::Clamp01(_followSpeed * Time().DeltaTime());
    _movePoint = own + (goal - own) * step;
    transform().SetPosition(_movePoint);
}

}  // namespace GameFrame
