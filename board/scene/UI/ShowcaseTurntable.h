#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace MergeSystem::UI {

/// Turns its object about the vertical axis at a steady rate, in real time, so the monster
/// standing on it (the new-monster panel's showcase) shows itself from every side, also while
/// the game is paused. A new monster put on it starts from the first heading, its front to the
/// camera.
class ShowcaseTurntable : public engine::Component {
  public:
    struct Authoring {
        float turnSpeed = 45.0f;  ///< [degrees per second, Limit: -720 to 720]
    };
    void Configure(const Authoring& authoring);

    float TurnSpeed() const { return _turnSpeed; }

    /// Starts from the heading its object was given.
    void Awake() override;
    void Update() override;

  private:
    float _turnSpeed = 45.0f;
    float _startHeading = 0.0f;              ///< [degrees]
    float _heading = 0.0f;                   ///< [degrees]
    engine::Ref<engine::GameObject> _shown;  ///< The object standing on it when it last turned.
};

}  // namespace MergeSystem::UI
