#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/fx/TextMesh.h"
#include "engine/tween/Tween.h"

namespace FightSystem::Monsters {

/// The floating number of a hit: it grows while it rises to a height, then shrinks away.
class DamageText : public engine::Component {
  public:
    struct Authoring {
        engine::Ref<engine::TextMesh> damageText;
        float scaleTime = 0.2f;     ///< Seconds to grow. [s, >= 0]
        float moveTime = 1.0f;      ///< Seconds to rise. [s, >= 0]
        float endYPosition = 3.0f;  ///< World height at which the rise ends. [world units]
    };

    void Configure(const Authoring& authoring);

    /// Shows the number in decimal.
    void SetValue(int value);

    void Start() override;

  private:
    void FaceMainCamera();
    void ShrinkAway();

    engine::Ref<engine::TextMesh> _damageText;
    float _scaleTime = 0.2f;
    float _moveTime = 1.0f;
    float _endYPosition = 3.0f;
};

}  // namespace FightSystem::Monsters
