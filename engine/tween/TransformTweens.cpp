/*
 * Builds each transform tween from a getter and a setter on the Transform, runs it on the runner
 * of the object's scene and binds it to the owning object. The getter is read when the tween
 * starts rather than here, so a tween waiting in a sequence begins from wherever the object is by
 * then.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

// Every tween here is bound to the transform's object, so the lambdas below never run once the
// object (and with it the transform) is destroyed.

namespace {

TweenRunner& RunnerOf(Transform& transform) {
    return TweenRunner::Of(transform.Owner().GetScene());
}

// A root object has no parent, and its local space is the world, hence the identity.
Quat ParentRotation(const Transform& transform) {
    const GameObject* parent = transform.Parent();
    return parent ? parent->transform().Rotation() : Quat(1, 0, 0, 0);
}

}  // namespace

Tween TweenMove(Transform& transform, const Vec3& end, float duration) {
    // The lambdas capture this pointer by value; capturing the reference parameter by value would
    // copy the whole Transform.
    Transform* moved = &transform;
    return RunnerOf(transform)
        .To([moved] { return moved->Position(); },
            [moved](const Vec3& position) { moved->SetPosition(position); }, end, duration)
        .SetTarget(transform.Owner());
}

Tween TweenLocalMove(Transform& transform, const Vec3& end, float duration) {
    Transform* moved = &transform;
    return RunnerOf(transform)
        .To([moved] { return moved->LocalPosition(); },
            [moved](const Vec3& position) { moved->SetLocalPosition(position); }, end, duration)
        .SetTarget(transform.Owner());
}

// No axes frame is passed, since a world rotation already lives in the space of the world axes.
Tween TweenRotate(Transform& transform, const Vec3& degrees, float duration, RotateMode mode) {
    Transform* turned = &transform;
    return RunnerOf(transform)
        .Rotate([turned] { return turned->Rotation(); },
                [turned](const Quat& rotation) { turned->SetRotation(rotation); }, degrees,
                duration, mode)
        .SetTarget(transform.Owner());
}

Tween TweenLocalRotate(Transform& transform, const Vec3& degrees, float duration, RotateMode mode) {
    Transform* turned = &transform;
    // The last getter gives the space the local rotation lives in. With a parent rotation P, a
    // world turn W is applied as inverse(P) * W * P, so the object's world rotation becomes W * P
    // * local, a turn about the world axes. It is a getter and not a value because the parent may
    // itself turn while the tween runs.
    return RunnerOf(transform)
        .Rotate([turned] { return turned->LocalRotation(); },
                [turned](const Quat& rotation) { turned->SetLocalRotation(rotation); }, degrees,
                duration, mode, [turned] { return ParentRotation(*turned); })
        .SetTarget(transform.Owner());
}

// Takes To rather than Rotate: a quaternion names an end rotation but no number of turns, so there
// is no mode to choose.
Tween TweenRotate(Transform& transform, const Quat& end, float duration) {
    Transform* turned = &transform;
    return RunnerOf(transform)
        .To([turned] { return turned->Rotation(); },
            [turned](const Quat& rotation) { turned->SetRotation(rotation); }, end, duration)
        .SetTarget(transform.Owner());
}

Tween TweenScale(Transform& transform, const Vec3& end, float duration) {
    Transform* scaled = &transform;
    return RunnerOf(transform)
        .To([scaled] { return scaled->LocalScale(); },
            [scaled](const Vec3& scale) { scaled->SetLocalScale(scale); }, end, duration)
        .SetTarget(transform.Owner());
}

// Uniform scale: an end of 2 means (2, 2, 2).
Tween TweenScale(Transform& transform, float end, float duration) {
    return TweenScale(transform, Vec3(end, end, end), duration);
}

}  // namespace engine
