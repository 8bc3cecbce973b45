/*
 * Maps world points into the screen rectangle of a view, and finds the view that shows an object
 * by looking for its stage among the object and its parents.
 */
#include "engine/ui/CameraView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

std::optional<Vec2> CameraView::WorldToScreenPoint(const Vec3& world) const {
    const Camera* camera = GetCamera();
    const Rect rect = rectTransform().ScreenRect();
    if (!camera || rect.IsEmpty()) {
        return std::nullopt;
    }
    const Vec4 clip = camera->ProjectionMatrix(rect.Width() / rect.Height()) *
                      camera->ViewMatrix() * Vec4(world, 1.0f);
    // With a perspective projection clip.w is the depth in front of the camera, so points behind
    // it or short of the near plane have no answer.
    if (clip.w < camera->NearClipPlane()) {
        return std::nullopt;
    }
    const Vec2 ndc = Vec2(clip.x, clip.y) / clip.w;
    // Maps -1..1 onto the rectangle: x 0.5 becomes 0.75, which is 400 in one that starts at 100
    // and is 400 wide. Points beyond the sides land outside it.
    return rect.min + (ndc * 0.5f + 0.5f) * rect.Size();
}

std::vector<const GameObject*> CameraView::Stages(const Scene& scene) {
    std::vector<const GameObject*> stages;
    for (const CameraView* view : scene.FindObjectsOfType<CameraView>(true)) {
        if (const GameObject* stage = view->Stage()) {
            stages.push_back(stage);
        }
    }
    return stages;
}

bool CameraView::IsOnStage(const GameObject& object, const std::vector<const GameObject*>& stages) {
    if (stages.empty()) {
        return false;
    }
    for (const GameObject* each = &object; each; each = each->Parent()) {
        if (std::find(stages.begin(), stages.end(), each) != stages.end()) {
            return true;
        }
    }
    return false;
}

const CameraView* CameraView::Showing(const GameObject& object) {
    for (const CameraView* view : object.GetScene().FindObjectsOfType<CameraView>(true)) {
        const GameObject* stage = view->Stage();
        if (stage && IsOnStage(object, {stage})) {
            return view;
        }
    }
    return nullptr;
}

}  // namespace engine::ui
