#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"

namespace GameFrame {
class AudioDataManager;
}

namespace FightSystem::Effects {

/// The deployment effect: it flies from a character to the place of one of its monsters, bursts
/// there and is destroyed a moment later.
class Lightning : public engine::Component {
  public:
    struct Authoring {
        std::shared_ptr<GameFrame::AudioDataManager> audioDataManager;
        engine::Ref<engine::ParticleSystem> trail;      ///< Plays while it flies.
        engine::Ref<engine::ParticleSystem> explosion;  ///< Plays on arrival.
        float moveToPointTime = 0.5f;                   ///< The flight. [s, >= 0]
        float lifeTime = 1.0f;  ///< From arrival to destruction, real time. [s, >= 0]
    };

    void Configure(const Authoring& authoring);

    /// Flies to movePoint; on arrival bursts, calls onComplete (if given) and is destroyed
    /// lifeTime seconds of real time later.
    void ShowParticle(const engine::Vec3& movePoint, std::function<void()> onComplete);

  private:
    void Arrive(const std::function<void()>& onComplete);

    std::shared_ptr<GameFrame::AudioDataManager> _audioDataManager;
    engine::Ref<engine::ParticleSystem> _trail;
    engine::Ref<engine::ParticleSystem> _explosion;
    float _moveToPointTime = 0.5f;
    float _lifeTime = 1.0f;
};

}  // namespace FightSystem::Effects
