/*
 * Turns a held pointer or held arrow keys into a direction no longer than 1 and moves the handle
 * to match. A press starts a hold and Update steers it on every later frame, from the pointer or
 * from the keys. The two flags tell who holds: keys set both, a finger only the first, and a
 * finger replaces the keys. Letting go runs through Release, which resets the axes and tells the
 * listeners.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Services.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Joystick::SetDeadZone(float deadZone) {
    deadZone_ = std::clamp(deadZone, 0.0f, 0.99f);
}

void Joystick::SetHandleRange(float range) {
    handleRange_ = std::max(range, 0.0f);
}

Vec2 Joystick::ScreenCenter() const {
    return RectTransform::Ensure(gameObject()).ScreenRect().Center();
}

float Joystick::ScreenRadius() const {
    const Vec2 size = RectTransform::Ensure(gameObject()).ScreenRect().Size();
    return std::min(size.x, size.y) * 0.5f;
}

void Joystick::Deactivate() {
    // There is no held check here, unlike in OnDisable, so listeners hear false even when nothing
    // held the joystick. A finger still down does not take hold again until its next press.
    Release();
}

void Joystick::Awake() {
    RectTransform::Ensure(gameObject());
}

void Joystick::Update() {
    Services* services = Services::Current();
    // A finger's hold skips this branch, so arrow keys cannot steer against it.
    if (services && (!held_ || heldByKeys_)) {
        FollowArrowKeys(services->Input());
        return;
    }
    if (!held_) {
        return;
    }
    if (!services || !services->Input().PointerHeld()) {
        // The release went elsewhere (the press was taken over); let go all the same.
        Release();
        return;
    }
    Follow(services->Input().PointerPosition());
}

void Joystick::OnDisable() {
    if (held_) {
        Release();
    }
}

void Joystick::OnPointerDown(const PointerEvent& event) {
    // A finger takes over from the arrow keys without a second touch.
    const bool wasHeld = held_;
    held_ = true;
    heldByKeys_ = false;
    // Listeners of the touch already read the axes of the touching point.
    Follow(event.screenPosition);
    if (!wasHeld) {
        OnInterract.Raise(true);
    }
}

void Joystick::OnPointerUp(const PointerEvent&) {
    // The release may belong to a finger whose hold Deactivate already ended; if the keys have
    // taken over since, their hold goes on.
    if (held_ && !heldByKeys_) {
        Release();
    }
}

void Joystick::FollowArrowKeys(const Input& input) {
    const Vec2 keys(
        static_cast<float>(input.KeyHeld("right")) - static_cast<float>(input.KeyHeld("left")),
        static_cast<float>(input.KeyHeld("up")) - static_cast<float>(input.KeyHeld("down")));
    if (keys == Vec2(0, 0)) {
        if (heldByKeys_) {
            Release();  // also when opposite arrows cancel out
        }
        return;
    }
    // Right and up together give about (0.71, 0.71), so diagonals are no stronger than straight
    // pushes. The zero vector, which has no direction, was dealt with above.
    axes_ = glm::normalize(keys);
    PlaceHandle();
    if (!heldByKeys_) {
        held_ = true;
        heldByKeys_ = true;
        OnInterract.Raise(true);
    }
}

void Joystick::Follow(const Vec2& screen) {
    const float radius = ScreenRadius();
    Vec2 offset = radius > 0.0f ? (screen - ScreenCenter()) / radius : Vec2(0, 0);
    const float length = glm::length(offset);
    if (length > 1.0f) {
        offset /= length;
    }
    // Offsets past the dead zone are not rescaled: with a dead zone of 0.2, a length of 0.19 reads
    // 0 and 0.2 reads 0.2.
    axes_ = length < deadZone_ ? Vec2(0, 0) : offset;
    PlaceHandle();
}

void Joystick::PlaceHandle() {
    RectTransform* handle = handle_.Get();
    if (!handle) {
        return;
    }
    const Vec2 size = RectTransform::Ensure(gameObject()).Size();
    // This works in the base's local units, not screen pixels: a 200 by 160 base with range 1 lets
    // the handle travel 80 units.
    handle->SetAnchoredPosition(axes_ * (std::min(size.x, size.y) * 0.5f * handleRange_));
}

void Joystick::Release() {
    held_ = false;
    heldByKeys_ = false;
    axes_ = Vec2(0, 0);
    PlaceHandle();
    // Raised last, so listeners already read zero axes and a joystick that is not held.
    OnInterract.Raise(false);
}

}  // namespace engine::ui
