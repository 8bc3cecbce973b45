#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// Makes its object a physical body moved on physics steps. Its body is the first enabled
/// solid collider on its own object; the other colliders of the object and of its children
/// follow the object.
///
/// A kinematic body goes exactly where it is moved and nothing pushes it; it pushes
/// non-kinematic bodies out of its way. A non-kinematic body is blocked and pushed by solid
/// colliders; it has no gravity and keeps no speed of its own between steps, so it stands still
/// unless it is moved or pushed. Either kind can be switched at run time. Setting the object's
/// position directly places the body there at the next step.
class Rigidbody : public Component {
  public:
    static constexpr bool kOnePerObject = true;
    bool IsKinematic() const { return kinematic_; }
    void SetIsKinematic(bool kinematic) { kinematic_ = kinematic; }

    /// Moves the body to a world position during the next physics step. A kinematic body gets
    /// there (pushing what is in its way); a non-kinematic one travels toward it and stops at
    /// whatever solid collider blocks it.
    void MovePosition(const Vec3& position) { pendingPosition_ = position; }
    /// Turns the body to a world rotation at the next physics step.
    void MoveRotation(const Quat& rotation) { pendingRotation_ = rotation; }

    /// The body's world placement, which is its object's.
    Vec3 Position() const;
    Quat Rotation() const;

    void OnEnable() final;
    void OnDisable() final;

  private:
    friend class PhysicsWorld;

    bool kinematic_ = false;
    std::optional<Vec3> pendingPosition_;
    std::optional<Quat> pendingRotation_;
};

}  // namespace engine
