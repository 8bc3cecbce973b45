#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleSystem.h"

namespace FightSystem::Effects {

/// The look of a lightning in flight: a kinked line from where the effect started to where it
/// is, redrawn every frame while its trail plays, so the flight reads as a bolt rather than a
/// moving spark.
class LightningBolt : public engine::Component {
  public:
    struct Authoring {
        engine::Ref<engine::LineRenderer> line;     ///< World-space line drawn by this bolt.
        engine::Ref<engine::ParticleSystem> trail;  ///< The bolt shows while it plays.
        int segments = 7;                           ///< Pieces of the line. [>= 1]
        float jitter = 0.3f;                        ///< Largest sideways kink. [world units, >= 0]
        float height = 1.0f;                        ///< Above the flight's path. [world units]
    };

    void Configure(const Authoring& authoring);

    void Start() override;
    void LateUpdate() override;

  private:
    float NextKink();

    engine::Ref<engine::LineRenderer> _line;
    engine::Ref<engine::ParticleSystem> _trail;
    int _segments = 7;
    float _jitter = 0.3f;
    float _height = 1.0f;
    engine::Vec3 _origin{0, 0, 0};
    std::uint32_t _kinkState = 0x9E3779B9u;  ///< Its own sequence: the game's random is untouched.
};

}  // namespace FightSystem::Effects
