#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Camera;
class GameObject;
class Scene;
}  // namespace engine

namespace engine::ui {

/// Shows on a screen-space canvas what a camera of its own sees of a stage: the shapes below
/// the stage object, drawn into the element's rectangle as the camera sees them (a monster
/// turning on a panel). The stage's objects appear nowhere else: the main view leaves them out,
/// wherever they stand. The camera should be view-only (Camera::SetViewOnly), so that it never
/// becomes the main camera. Takes no presses.
class CameraView : public Graphic {
  public:
    CameraView() : Graphic(false) {}

    Camera* GetCamera() const { return camera_.Get(); }
    void SetCamera(Camera* camera) { camera_.Reset(camera); }
    GameObject* Stage() const { return stage_.Get(); }
    void SetStage(GameObject* stage) { stage_.Reset(stage); }

    /// Where a world point shows on the screen inside this view (pixels, origin bottom left);
    /// empty without a camera or a rectangle, or behind the camera.
    std::optional<Vec2> WorldToScreenPoint(const Vec3& world) const;

    /// The stage objects of every camera view of the scene, shown or not.
    static std::vector<const GameObject*> Stages(const Scene& scene);
    /// Whether an object stands on one of these stages (is one or lies below one).
    static bool IsOnStage(const GameObject& object, const std::vector<const GameObject*>& stages);
    /// The camera view whose stage holds an object, or null.
    static const CameraView* Showing(const GameObject& object);

  private:
    Ref<Camera> camera_;
    Ref<GameObject> stage_;
};

}  // namespace engine::ui
