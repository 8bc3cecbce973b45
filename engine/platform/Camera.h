#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// A half line in world space: where it starts and the unit direction it runs along.
struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};  ///< Unit length.

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// A perspective camera looking along its object's forward axis (+z), with its object's up as
/// the screen's up. Screen points are pixels over the whole screen (Services' screen size),
/// origin bottom left, y up; the third component of a screen point is the depth along the view
/// direction in world units.
///
/// The scene's main camera is the first live camera flagged main or tagged "MainCamera", in the
/// order they were enabled; when none is, the first live camera. A view-only camera (one that
/// draws into a panel's camera view) is never the main camera. The look-up is made afresh on
/// each call, so after a level was rebuilt it finds the new camera. While a main camera exists,
/// the audio listener follows it every frame (just before rendering).
class Camera : public Component {
  public:
    static constexpr bool kOnePerObject = true;
    static constexpr float kDefaultFieldOfView = 60.0f;
    static constexpr float kDefaultNearClip = 0.3f;
    static constexpr float kDefaultFarClip = 1000.0f;
    static constexpr const char* kMainCameraTag = "MainCamera";

    /// The scene's main camera, or null when no camera is live.
    static Camera* Main(const Scene& scene);

    bool IsMain() const { return main_; }
    /// Flags this camera as the one Main() prefers.
    void SetMain(bool main) { main_ = main; }
    /// Whether the camera only draws into a camera view of the user interface.
    bool IsViewOnly() const { return viewOnly_; }
    void SetViewOnly(bool viewOnly) { viewOnly_ = viewOnly; }

    /// Vertical field of view in degrees. [Limit: 1 .. 179]
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    /// Distance of the near clip plane, in world units. [Limit: > 0]
    float NearClipPlane() const { return nearClip_; }
    void SetNearClipPlane(float distance);
    /// Distance of the far clip plane, in world units. [Limit: > near]
    float FarClipPlane() const { return farClip_; }
    void SetFarClipPlane(float distance);

    /// World placement, taken from the camera's object.
    Vec3 Position() const;
    Quat Rotation() const;

    /// The screen size in pixels (the current services', else the default portrait 540 x 960).
    static Vec2 ScreenSize();
    /// Width over height of the screen.
    static float Aspect();

    /// World to camera space: +x right, +y up, +z forward (ignores the object's scale).
    Mat4 ViewMatrix() const;
    /// Camera space to clip space; w carries the depth along the view.
    Mat4 ProjectionMatrix() const { return ProjectionMatrix(Aspect()); }
    /// The same for a picture of another width over height than the screen's.
    Mat4 ProjectionMatrix(float aspect) const;

    /// Pixels (origin bottom left, y up) and depth along the view in world units. A point behind
    /// the camera has a negative depth; its x and y are then mirrored and should not be used.
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    /// The world point at a screen point (x, y pixels) and depth z along the view.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    /// The ray from the near plane through a screen point, away from the camera.
    Ray ScreenPointToRay(const Vec2& screen) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    /// The camera-space direction (z = 1) through a screen point.
    Vec3 ViewDirectionThrough(const Vec2& screen) const;

    float fieldOfView_ = kDefaultFieldOfView;
    float nearClip_ = kDefaultNearClip;
    float farClip_ = kDefaultFarClip;
    bool main_ = false;
    bool viewOnly_ = false;
};

}  // namespace engine
