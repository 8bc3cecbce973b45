#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine
namespace GameFrame {
class AudioDataManager;
}

namespace FightSystem {

/// What a coin and a heart share: a trigger that only the player's character (the object tagged
/// "Player") sets off, once; its visual then shrinks away while the object stays in the scene.
class Pickup : public engine::Component {
  public:
    static constexpr const char* kPlayerTag = "Player";

    struct Authoring {
        std::shared_ptr<GameFrame::AudioDataManager> audioDataManager;
        engine::Ref<engine::Collider> collider;  ///< The pickup's own trigger. Required.
        engine::Ref<engine::GameObject> visual;  ///< The visible part, shrunk when taken. Required.
        float scaleTime = 0.3f;                  ///< Duration of the shrink. [s, >= 0]
        std::int32_t value = 0;  ///< Coins given, or heal shared by the army. [>= 0]
    };

    void OnTriggerEnter(engine::Collider& other) override;
    void OnDisable() override;

  protected:
    void ConfigurePickup(const Authoring& authoring);
    /// Runs once, after the trigger was switched off, with the player's collider.
    virtual void Take(engine::Collider& player) = 0;
    void ShrinkVisual();

    GameFrame::AudioDataManager* AudioData() const { return _audioDataManager.get(); }
    std::int32_t Value() const { return _value; }

  private:
    std::shared_ptr<GameFrame::AudioDataManager> _audioDataManager;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::GameObject> _visual;
    float _scaleTime = 0.3f;
    std::int32_t _value = 0;
    engine::Tween _scaleTween;
};

}  // namespace FightSystem
