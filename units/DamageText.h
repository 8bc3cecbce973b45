#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/fx/TextMesh.h"
#include "engine/tween/Tween.h"

namespace FightSystem::Monsters {

/// The floating number of a hit: it grows while it rises to a height, fading over the second
/// half of the rise, then shrinks away. Numbers that start near each other while the earlier
/// ones still rise fan out sideways, so two hits on one target never read as one number; a
/// number is not drawn while it would reach into the rows floating labels keep out of.
class DamageText : public engine::Component {
  public:
    static constexpr float kFanStep = 0.7f;   ///< Sideways step between fanned numbers. [m]
    static constexpr float kFanReach = 1.6f;  ///< Numbers this close share a fan. [m]
    static constexpr int kFanSlots = 5;

    struct Authoring {
        engine::Ref<engine::TextMesh> damageText;
        float scaleTime = 0.2f;     ///< Seconds to grow. [s, >= 0]
        float moveTime = 1.0f;      ///< Seconds to rise. [s, >= 0]
        float endYPosition = 3.0f;  ///< World height at which the rise ends. [world units]
    };

    void Configure(const Authoring& authoring);

    /// Shows the number in decimal.
    void SetValue(int value);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    /// Whether the number is still rising (it takes a place in its neighbours' fan).
    bool IsRising() const { return _rising; }

  private:
    void FaceMainCamera();
    void FanOut();
    void ShrinkAway();
    /// Whether the number stays out of the rows the labels keep clear.
    bool IsClearOnScreen() const;

    engine::Ref<engine::TextMesh> _damageText;
    float _scaleTime = 0.2f;
    float _moveTime = 1.0f;
    float _endYPosition = 3.0f;
    float _age = 0.0f;  ///< Since the rise began. [s]
    bool _rising = false;
    engine::Vec4 _color{1.0f};
};

}  // namespace FightSystem::Monsters
