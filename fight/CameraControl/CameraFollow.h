#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
namespace FightSystem {
class BattleRoyale;
}

namespace FightSystem::CameraControl {

class CameraOffsetControl;

/// The fight camera: follows the player's character late in every frame with a fixed offset and
/// two smoothings, and tilts toward a top-down view as the character nears the sides or the near
/// edge of the zone.
class CameraFollow : public engine::Component {
  public:
    static constexpr float kSecondSmoothing = 5.0f;  ///< [1/s]
    static constexpr float kTopDownAngle = 90.0f;    ///< [degrees]
    static constexpr float kOverObjectOffset =
        0.5f;  ///< How far past the object the tilt moves the camera. [world units]

    struct Authoring {
        engine::Ref<CameraOffsetControl> cameraOffsetControl;
        float followSpeed = 5.0f;       ///< Rate of the first smoothing. [1/s, >= 0]
        float startOffsetValue = 0.9f;  ///< Tilt start factor.
    };
    void Configure(const Authoring& authoring);

    CameraOffsetControl* GetCameraOffsetControl() const { return _cameraOffsetControl.Get(); }
    bool IsActive() const { return _isActive; }
    void SetIsActive(bool isActive) { _isActive = isActive; }

    /// Follows this object from now on, at the offset the camera has to it now.
    void StartFollow(engine::GameObject& followObject);
    /// Places the camera and keeps its angles as the start of the tilt.
    void SetPosition(const engine::Vec3& position, const engine::Quat& rotation);
    void SetBattleArea(BattleRoyale* battleRoyale);
    void SetFollow(bool isFollow) { _isActive = isFollow; }

    void LateUpdate() override;

  private:
    void FollowStep(const engine::Vec3& target, float radius, float deltaTime);
    void Tilt(float k);

    engine::Ref<CameraOffsetControl> _cameraOffsetControl;
    float _followSpeed = 5.0f;
    float _startOffsetValue = 0.9f;
    engine::Ref<engine::GameObject> _followObject;
    engine::Ref<BattleRoyale> _battleRoyale;
    float _currentLerpValue = 0.0f;
    bool _isActive = false;
    engine::Vec3 _movePoint{0.0f};
    engine::Vec3 _offset{0.0f};
    engine::Vec3 _startRotation{0.0f};
};

}  // namespace FightSystem::CameraControl
