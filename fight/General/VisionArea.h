#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/SphereCollider.h"

namespace FightSystem::Characters {
class Character;
}

namespace FightSystem::General {

/// A character's sight: a trigger sphere on an object tagged Constants::CHARACTER_TAG. When it
/// meets another character's sphere, both characters enter a fight with each other and the
/// sphere turns itself off until its owner's fight ends; it closes for good when its owner dies.
/// Its radius is also the disc around which the owner's army is set out.
class VisionArea : public engine::Component {
  public:
    struct Authoring {
        engine::Ref<Characters::Character> character;      ///< The owner. Required.
        engine::Ref<engine::SphereCollider> areaCollider;  ///< The trigger sphere. Required.
    };

    void Configure(const Authoring& authoring);

    Characters::Character* VisionCharacter() const { return _character.Get(); }
    /// The sphere's centre offset, in the object's space.
    engine::Vec3 AreaOffset() const;
    /// The sphere's radius, unscaled. [world units]
    float AreaRange() const;

    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

  private:
    static constexpr float kCloseTime = 0.5f;  ///< The shrink when the owner dies. [s]

    void OnContact(engine::Collider& other);
    void StartFight(engine::Collider& other);
    void ActivateCollider();
    void Deactivate();

    engine::Ref<Characters::Character> _character;
    engine::Ref<engine::SphereCollider> _areaCollider;
    bool _subscribed = false;
};

}  // namespace FightSystem::General
