/*
 * Converts between an object's local position, rotation and scale and its cached world placement.
 * MarkChanged flags a whole subtree, and Recompute later rebuilds one transform from its parent's
 * World() and clears the flag. Setters that take world values convert them into the parent's space
 * and hand them to the local setters, so local values stay the source. Child lookups go by index
 * or by a path of names.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

Mat4 LocalMatrix(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    // Applied right to left: scale first, then rotation, then translation.
    return glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation) *
           glm::scale(Mat4(1.0f), scale);
}

Vec3 SafeDivide(const Vec3& value, const Vec3& by) {
    auto divide = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {divide(value.x, by.x), divide(value.y, by.y), divide(value.z, by.z)};
}

}  // namespace

void Transform::Recompute() const {
    const Mat4 local = LocalMatrix(localPosition_, localRotation_, localScale_);
    if (parent_) {
        const WorldPlacement& parent = parent_->transform().World();
        world_.localToWorld = parent.localToWorld * local;
        world_.position = Vec3(parent.localToWorld * Vec4(localPosition_, 1.0f));
        world_.rotation = glm::normalize(parent.rotation * localRotation_);
        // Multiplied per axis without regard to rotation: 2 on the parent's x and 3 here give 6.
        world_.lossyScale = parent.lossyScale * localScale_;
    } else {
        world_.localToWorld = local;
        world_.position = localPosition_;
        world_.rotation = localRotation_;
        world_.lossyScale = localScale_;
    }
    changed_ = false;
}

void Transform::MarkChanged() {
    ++changeEpoch_;  // counted on every change, so that none goes unseen
    // Stopping here relies on the descendants of a flagged transform being flagged already. Three
    // calls on a clean transform add 3 to changeEpoch_ but 1 to version_.
    if (changed_) {
        return;
    }
    changed_ = true;
    ++version_;
    for (GameObject* child : children_) {
        child->transform().MarkChanged();
    }
}

void Transform::SetPosition(const Vec3& position) {
    SetLocalPosition(parent_ ? parent_->transform().InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quat& rotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent_
                         ? glm::inverse(parent_->transform().Rotation()) * glm::normalize(rotation)
                         : rotation);
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    const Vec3 direction = target - Position();
    // A target at the transform's own position gives no direction, so the rotation is kept.
    if (glm::length(direction) > 1e-6f) {
        SetRotation(math::LookRotation(direction, up));
    }
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(LocalToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    // Undo translation, rotation and scale in turn; avoids inverting a matrix with a zero scale.
    const Vec3 unrotated = glm::inverse(Rotation()) * (world - Position());
    // An axis with zero scale yields 0: an offset of 6 becomes 3 under scale 2, and 0 under scale
    // 0.
    return SafeDivide(unrotated, LossyScale());
}

GameObject* Transform::Child(int index) const {
    return index >= 0 && index < ChildCount() ? children_[static_cast<std::size_t>(index)]
                                              : nullptr;
}

GameObject* Transform::Find(const std::string& path) const {
    const std::size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (GameObject* child : children_) {
        if (child->Name() == head) {
            if (slash == std::string::npos) {
                return child;
            }
            // When the rest of the path fails here, the loop goes on to later siblings of the same
            // name: "A/B" finds B under a second A if the first lacks it.
            if (GameObject* found = child->transform().Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

int Transform::SiblingIndex() const {
    if (!parent_) {
        return 0;
    }
    const auto& siblings = parent_->transform().Children();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i] == &owner_) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

}  // namespace engine
