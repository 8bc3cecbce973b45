#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A box along its object's axes. Added at run time it is the unit box centred on the object,
/// so its world size is the object's scale.
class BoxCollider : public Collider {
  public:
    BoxCollider() = default;
    explicit BoxCollider(const Vec3& size, const Vec3& center = Vec3(0)) : size_(size) {
        SetCenter(center);
    }

    /// Edge lengths in the object's local space. [Limit: >= 0]
    const Vec3& Size() const { return size_; }
    void SetSize(const Vec3& size) {
        size_ = size;
        SettingsChanged();
    }

    ColliderShape WorldShape(const Vec3& lossyScale) const override;

  private:
    Vec3 size_{1, 1, 1};
};

}  // namespace engine
