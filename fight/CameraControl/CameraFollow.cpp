/*
 * Moves the camera after its target in LateUpdate and tilts it by where the target stands relative
 * to the zone radius. FollowStep first finds a move point near the target plus the stored offset,
 * then lets the tilt pull that point's z toward the target, and finally moves the camera part of
 * the way there. SetPosition should come before StartFollow, because the offset is measured once,
 * from wherever the camera is then.
 */
#include "fight/CameraControl/CameraFollow.h"

#include <cmath>

#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"
#include "fight/Zone/BattleRoyale.h"

namespace FightSystem::CameraControl {
namespace {

using engine::math::Clamp01;

float Lerp(float a, float b, float f) {
    return a + (b - a) * Clamp01(f);
}

engine::Vec3 Lerp(const engine::Vec3& a, const engine::Vec3& b, float f) {
    return a + (b - a) * Clamp01(f);
}

}  // namespace

void CameraFollow::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    _cameraOffsetControl = authoring.cameraOffsetControl;
    _followSpeed = authoring.followSpeed;
    _startOffsetValue = authoring.startOffsetValue;
}

void CameraFollow::StartFollow(engine::GameObject& followObject) {
    _followObject.Reset(&followObject);
    _offset = transform().Position() - followObject.transform().Position();
    _isActive = true;
}

void CameraFollow::SetPosition(const engine::Vec3& position, const engine::Quat& rotation) {
    transform().SetPositionAndRotation(position, rotation);
    _startRotation = transform().EulerAngles();
}

void CameraFollow::SetBattleArea(BattleRoyale* battleRoyale) {
    _battleRoyale.Reset(battleRoyale);
}

void CameraFollow::LateUpdate() {
    const engine::GameObject* followed = _followObject.Get();
    if (!_isActive || followed == nullptr) {
        return;
    }
    // Without a zone the radius is 0, which keeps the tilt factor k at 0.
    const BattleRoyale* zone = _battleRoyale.Get();
    FollowStep(followed->transform().Position(), zone ? zone->CurrentRadius() : 0.0f,
               Time().DeltaTime());
}

void CameraFollow::FollowStep(const engine::Vec3& target, float radius, float deltaTime) {
    const engine::Vec3 camera = transform().Position();
    // Both smoothings start from the current camera position, so they multiply: at speed 5 and a
    // 0.02 s frame each covers 0.1, and the camera closes about 1% of the gap. Lerp clamps the
    // factor, so a long frame cannot overshoot.
    _movePoint = Lerp(camera, target + _offset, _followSpeed * deltaTime);
    const float k0 = Lerp(_startOffsetValue, 0.0f, radius);
    const float threshold = Lerp(0.0f, radius, k0);
    // Large when the object is far to either side of the origin or toward the near edge.
    const float v = std::abs(target.x) - target.z;
    _currentLerpValue = Lerp(_currentLerpValue, v, kSecondSmoothing * deltaTime);
    if (_currentLerpValue > threshold) {
        // With radius 10 and a smoothed value of 4, k0 is 0 and both u and k are 0.4. The two zero
        // checks here and below prevent divisions by zero.
        const float u = radius == 0.0f ? 0.0f : Clamp01(_currentLerpValue / radius);
        const float k = k0 == 1.0f ? 0.0f : Clamp01((u - k0) / (1.0f - k0));
        Tilt(k);
        _movePoint.z = Lerp(_movePoint.z, target.z + kOverObjectOffset, k);
    }
    transform().SetPosition(Lerp(camera, _movePoint, kSecondSmoothing * deltaTime));
}

void CameraFollow::Tilt(float k) {
    // Blends from the start angles, not the present ones, so k alone sets the tilt: a start pitch
    // of 50 with k 0.4 gives 66 degrees.
    engine::Vec3 angles = _startRotation + (engine::Vec3(kTopDownAngle, 0, 0) - _startRotation) * k;
    if (angles.x > 180.0f) {
        angles.x -= 360.0f;
    } else if (angles.x < -180.0f) {
        angles.x += 360.0f;
    }
    transform().SetEulerAngles(angles);
}

}  // namespace FightSystem::CameraControl
