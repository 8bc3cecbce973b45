#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A sphere around its centre; the object's largest scale axis scales its radius.
class SphereCollider : public Collider {
  public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, const Vec3& center = Vec3(0)) : radius_(radius) {
        SetCenter(center);
    }

    /// Radius in the object's local space. [world units, Limit: >= 0]
    float Radius() const { return radius_; }
    void SetRadius(float radius) {
        radius_ = radius;
        SettingsChanged();
    }

    ColliderShape WorldShape(const Vec3& lossyScale) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
