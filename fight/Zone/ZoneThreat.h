#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class LineRenderer;
}  // namespace engine
namespace engine::render {
class MeshRenderer;
}

namespace FightSystem {

class BattleRoyale;

/// Shows what the zone threatens, without changing what it does: the ground outside it is tinted
/// and darkened, its rim glows and pulses (faster while it closes in), and a warning shows while
/// the player's character is near the rim or beyond it.
class ZoneThreat : public engine::Component {
  public:
    struct Authoring {
        engine::Ref<BattleRoyale> zone;
        engine::Ref<engine::GameObject> player;             ///< The player's character.
        engine::Ref<engine::render::MeshRenderer> outside;  ///< The ground beyond the zone.
        engine::Ref<engine::LineRenderer> rim;
        engine::Ref<engine::GameObject> warning;  ///< Shown near the rim; hidden at first.
        engine::Vec4 outsideTint{0.55f, 0.1f, 0.08f, 1.0f};
        float tintAmount = 0.45f;      ///< Of the tint in the outside's colour. [0 .. 1]
        float darkening = 0.6f;        ///< The outside's brightness kept. [0 .. 1]
        float pulseWidth = 0.8f;       ///< The rim's widening at a pulse's peak, of its width.
        float restingPulse = 0.8f;     ///< Pulses while the zone stands. [1/s]
        float closingPulse = 2.2f;     ///< Pulses while it closes in. [1/s]
        float warningDistance = 3.5f;  ///< Inside the rim. [world units, >= 0]
    };
    void Configure(const Authoring& authoring);

    bool IsWarning() const { return _warning; }

    void Start() override;
    void LateUpdate() override;

  private:
    void Pulse(bool closing);
    void Warn(bool warning);

    Authoring _look;
    float _rimWidth = 0.0f;
    engine::Vec4 _rimColor{1.0f};
    float _phase = 0.0f;
    float _lastRadius = 0.0f;
    bool _warning = false;
};

}  // namespace FightSystem
