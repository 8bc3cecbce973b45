#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

/// Placement of an object relative to its parent (local) and to the world. Euler angles are in
/// degrees and read back in [0, 360); heading (y) 0 looks along +z, 90 along +x; y is up.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& Owner() const { return owner_; }

    const Vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& position) { localPosition_ = position; }
    const Quat& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& rotation) { localRotation_ = glm::normalize(rotation); }
    Vec3 LocalEulerAngles() const { return math::ToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vec3& degrees) { localRotation_ = math::FromEuler(degrees); }
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vec3& scale) { localScale_ = scale; }

    Vec3 Position() const;
    void SetPosition(const Vec3& position);
    Quat Rotation() const;
    void SetRotation(const Quat& rotation);
    Vec3 EulerAngles() const { return math::ToEuler(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(math::FromEuler(degrees)); }
    /// World scale, ignoring any shear a rotated parent may add.
    Vec3 LossyScale() const;
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);

    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
    /// Turns the object so its forward axis points at the target.
    void LookAt(const Vec3& target, const Vec3& up = Vec3(0, 1, 0));
    /// Moves by an offset in world space.
    void Translate(const Vec3& offset) { SetPosition(Position() + offset); }
    /// Turns by Euler angles applied in local space.
    void Rotate(const Vec3& degrees) { SetLocalRotation(localRotation_ * math::FromEuler(degrees)); }

    Mat4 LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }

    GameObject* Parent() const { return parent_; }
    const std::vector<GameObject*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    GameObject* Child(int index) const;
    /// A descendant by a path of names separated by '/', e.g. "Panel/Button".
    GameObject* Find(const std::string& path) const;
    int SiblingIndex() const;

private:
    friend class Scene;

    GameObject& owner_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
};

}  // namespace engine
