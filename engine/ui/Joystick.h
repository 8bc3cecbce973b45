#pragma once

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Input;
}

namespace engine::ui {

/// The on-screen joystick: a press on its base takes hold of it, and while the pointer is held
/// the offset of the pointer from the base's centre, over the base's radius, gives the two
/// axes (a vector no longer than 1; each axis in -1..1). The handle follows the offset.
/// On a desktop the arrow keys steer it too: while one is held and no finger is on the
/// joystick, it is held as by a finger pushed fully toward the held arrows.
class Joystick : public Component {
  public:
    /// True when a finger takes hold of the joystick, false when it lets go or the joystick is
    /// switched off (Deactivate, or its object hidden while held).
    CallbackList<bool> OnInterract;

    float Horizontal() const { return axes_.x; }
    float Vertical() const { return axes_.y; }
    Vec2 Direction() const { return axes_; }
    bool IsHeld() const { return held_; }
    /// Held by the arrow keys rather than by a finger.
    bool IsHeldByKeys() const { return heldByKeys_; }

    /// Lets go: raises OnInterract with false, puts both axes to 0 and the handle to the centre.
    void Deactivate();

    /// The knob moved with the offset; a child of the base, anchored at its centre.
    RectTransform* Handle() const { return handle_.Get(); }
    void SetHandle(RectTransform* handle) { handle_.Reset(handle); }
    /// Offsets shorter than this fraction of the radius read as 0. [Limit: 0..1)
    float DeadZone() const { return deadZone_; }
    void SetDeadZone(float deadZone);
    /// How far the handle travels at full deflection, in base radii. [Limit: >= 0]
    float HandleRange() const { return handleRange_; }
    void SetHandleRange(float range);

    /// The base's centre on the screen, in pixels.
    Vec2 ScreenCenter() const;
    /// The pointer offset in pixels that gives full deflection: half the base's smaller side.
    float ScreenRadius() const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

  private:
    /// Takes hold, steers or lets go as the arrow keys say.
    void FollowArrowKeys(const Input& input);
    void Follow(const Vec2& screen);
    void PlaceHandle();
    void Release();

    Vec2 axes_{0, 0};
    bool held_ = false;
    bool heldByKeys_ = false;
    float deadZone_ = 0.0f;
    float handleRange_ = 1.0f;
    Ref<RectTransform> handle_;
};

}  // namespace engine::ui
