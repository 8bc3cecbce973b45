#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A capsule along one of its object's axes: the scale along that axis stretches its height,
/// the larger of the other two its radius.
class CapsuleCollider : public Collider {
  public:
    enum class Direction { X = 0, Y = 1, Z = 2 };

    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, const Vec3& center = Vec3(0))
        : radius_(radius), height_(height) {
        SetCenter(center);
    }

    /// Radius of the caps and the body. [world units, Limit: >= 0]
    float Radius() const { return radius_; }
    void SetRadius(float radius) {
        radius_ = radius;
        SettingsChanged();
    }
    /// End to end, caps included; never shorter than the diameter. [world units]
    float Height() const { return height_; }
    void SetHeight(float height) {
        height_ = height;
        SettingsChanged();
    }
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction direction) {
        direction_ = direction;
        SettingsChanged();
    }

    ColliderShape WorldShape(const Vec3& lossyScale) const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Direction direction_ = Direction::Y;
};

}  // namespace engine
