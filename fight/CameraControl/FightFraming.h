#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}
namespace FightSystem::Characters {
class Character;
}

namespace FightSystem::CameraControl {

/// Keeps a fight of the player's character inside the screen's safe area. It sits on the
/// object between the view shift and the camera (no rotation of its own): while the player
/// fights, it backs the camera off along its view as far as both characters and both armies
/// need, at once when they would leave the safe area, and comes back smoothly once they fit
/// again and after the fight. Outside fights its offset is zero, so the follow is untouched.
class FightFraming : public engine::Component {
  public:
    static constexpr float kCharacterHeight = 2.0f;  ///< Head over the feet. [world units]
    static constexpr float kMonsterHeight = 1.2f;    ///< [world units]

    struct Authoring {
        engine::Ref<engine::Camera> camera;                  ///< The fight camera (a child).
        engine::Ref<Characters::Character> playerCharacter;  ///< Whose fights are framed.
        /// Screen kept free at the top (the top bar), at the bottom and on each side, as a
        /// fraction of the screen's height or width. [0 .. 0.45]
        float safeTop = 0.14f;
        float safeBottom = 0.04f;
        float safeSide = 0.05f;
        float maxPullBack = 18.0f;  ///< The furthest the camera backs off. [world units, >= 0]
        float returnSpeed = 2.5f;   ///< Rate of the smooth return. [1/s, >= 0]
    };
    void Configure(const Authoring& authoring);

    /// How far the camera is backed off now. [world units]
    float PullBack() const { return _pullBack; }

    void LateUpdate() override;

  private:
    /// The pull-back that puts every framed point just inside the safe area (0 or more).
    float NeededPullBack() const;
    /// The extra depth one point needs to fit (negative when it has room to spare).
    float ExtraDepthFor(const engine::Vec3& world) const;
    void Apply(float pullBack);

    engine::Ref<engine::Camera> _camera;
    engine::Ref<Characters::Character> _playerCharacter;
    float _safeTop = 0.14f;
    float _safeBottom = 0.04f;
    float _safeSide = 0.05f;
    float _maxPullBack = 18.0f;
    float _returnSpeed = 2.5f;
    float _pullBack = 0.0f;
};

}  // namespace FightSystem::CameraControl
