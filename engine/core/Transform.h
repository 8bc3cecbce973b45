#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

/// Placement of an object relative to its parent (local) and to the world. Euler angles are in
/// degrees and read back in [0, 360); heading (y) 0 looks along +z, 90 along +x; y is up.
/// The world placement is cached: a local change or a new parent marks this transform and its
/// descendants changed, and the next world read recomputes it from the (cached) parent.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& Owner() const { return owner_; }

    const Vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& position) {
        localPosition_ = position;
        MarkChanged();
    }
    const Quat& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& rotation) {
        localRotation_ = glm::normalize(rotation);
        MarkChanged();
    }
    Vec3 LocalEulerAngles() const { return math::ToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(math::FromEuler(degrees)); }
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vec3& scale) {
        localScale_ = scale;
        MarkChanged();
    }

    Vec3 Position() const { return World().position; }
    void SetPosition(const Vec3& position);
    Quat Rotation() const { return World().rotation; }
    void SetRotation(const Quat& rotation);
    Vec3 EulerAngles() const { return math::ToEuler(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(math::FromEuler(degrees)); }
    /// World scale, ignoring any shear a rotated parent may add.
    Vec3 LossyScale() const { return World().lossyScale; }
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);

    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
    /// Turns the object so its forward axis points at the target.
    void LookAt(const Vec3& target, const Vec3& up = Vec3(0, 1, 0));
    /// Moves by an offset in world space.
    void Translate(const Vec3& offset) { SetPosition(Position() + offset); }
    /// Turns by Euler angles applied in local space.
    void Rotate(const Vec3& degrees) {
        SetLocalRotation(localRotation_ * math::FromEuler(degrees));
    }

    Mat4 LocalToWorldMatrix() const { return World().localToWorld; }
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

    /// Changes whenever the world placement may have changed (a local change of this transform
    /// or of an ancestor, a new parent). Equal versions mean an unchanged world placement, so a
    /// system that mirrors it (physics) can skip unchanged objects. Never 0, so 0 can stand for
    /// "not seen yet".
    std::uint64_t WorldVersion() const {
        World();
        return version_;
    }
    /// Grows whenever any transform's world placement may have changed: a cheap test of "has
    /// anything moved since", for systems that would otherwise read every WorldVersion (the
    /// physics world's queries). Shared by every scene; only its changes mean anything.
    static std::uint64_t ChangeEpoch() { return changeEpoch_; }

  private:
    friend class Scene;

    struct WorldPlacement {
        Mat4 localToWorld{1.0f};
        Vec3 position{0, 0, 0};
        Quat rotation{1, 0, 0, 0};
        Vec3 lossyScale{1, 1, 1};
    };
    const WorldPlacement& World() const {
        if (changed_) {
            Recompute();
        }
        return world_;
    }
    void Recompute() const;
    /// Marks this transform and its descendants changed. A changed transform's descendants are
    /// all changed already (a clean world read cleans the ancestors first), so the walk stops
    /// there. The version moves on only for a clean transform: one whose version a reader can
    /// have seen since its last change, as reading the version cleans it.
    void MarkChanged();

    inline static std::uint64_t changeEpoch_ = 0;

    GameObject& owner_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    mutable WorldPlacement world_;
    mutable bool changed_ = true;
    std::uint64_t version_ = 1;
};

}  // namespace engine
