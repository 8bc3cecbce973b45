#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class Rigidbody;
struct PhysicsBody;

/// Base of every collider: a solid or trigger volume that follows its object's placement and
/// sits on its object's collision layer (read afresh at every step and query, so the layer may
/// change after the collider was added). A collider takes part in physics only while it is
/// enabled in an active object: otherwise it reports nothing and nothing reports it.
///
/// A trigger gets no pushes; the components of its object receive OnTriggerEnter once when
/// another collider starts to overlap it and OnTriggerStay on every later physics step while the
/// overlap lasts. Two overlapping triggers both receive reports.
class Collider : public Component {
  public:
    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger) {
        isTrigger_ = trigger;
        SettingsChanged();
    }

    /// Centre of the volume in the object's local space, so it is scaled and turned with it.
    const Vec3& Center() const { return center_; }
    void SetCenter(const Vec3& center) {
        center_ = center;
        SettingsChanged();
    }

    /// The rigid body this collider moves with: on its object or the nearest ancestor; null if
    /// there is none.
    Rigidbody* AttachedRigidbody() const;

    /// The volume in world units for the given world scale of the object.
    virtual ColliderShape WorldShape(const Vec3& lossyScale) const = 0;

    void OnEnable() final;
    void OnDisable() final;

  protected:
    /// Tells the physics world, while the collider takes part, that its volume or kind
    /// changed; every setter calls it.
    void SettingsChanged();

  private:
    friend class PhysicsWorld;

    bool isTrigger_ = false;
    Vec3 center_{0, 0, 0};
    PhysicsBody* body_ = nullptr;  ///< Owned by the physics world while registered.
};

}  // namespace engine
