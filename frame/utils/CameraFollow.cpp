/*
 * Start records the offset from the followed object to the camera, and LateUpdate then closes part
 * of the gap to the object's position plus that offset.
 */
#include "frame/utils/CameraFollow.h"

#include "engine/core/Assert.h"
#include "engine/core/FrameClock.h"

namespace GameFrame {

void CameraFollow::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.followObject, "the camera follow has no object to follow");
    ENGINE_ASSERT(authoring.followSpeed >= 0.0f, "the camera follow's speed is negative");
    _followObject = authoring.followObject;
    _followSpeed = authoring.followSpeed;
}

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
    // The share of the gap closed this frame: speed 5 and a 0.02 s frame give 0.1. The clamp makes
    // a 0.5 s frame, which would give 2.5, land on the goal instead of past it.
    const float step = engine::math::Clamp01(_followSpeed * Time().DeltaTime());
    _movePoint = own + (goal - own) * step;
    transform().SetPosition(_movePoint);
}

}  // namespace GameFrame
