#include "engine/render/FrameBuilder.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Camera.h"
#include "engine/render/EffectsDrawer.h"
#include "engine/render/MeshProjector.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderView.h"
#include "engine/render/ShapeProjection.h"
#include "engine/render/UiDrawer.h"
#include "engine/ui/CameraView.h"
#include "engine/ui/Canvas.h"

namespace engine::render {
namespace {

/// The live root canvases in drawing order: world-space ones first (the panel layer sorts
/// them by distance), then screen-space ones by sorting order, ties in scene order.
std::vector<const ui::Canvas*> CanvasesInDrawingOrder(const Scene& scene) {
    std::vector<const ui::Canvas*> canvases;
    for (const ui::Canvas* canvas : scene.FindObjectsOfType<ui::Canvas>()) {
        if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) {
            canvases.push_back(canvas);
        }
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const ui::Canvas* a, const ui::Canvas* b) {
                         const bool aScreen = a->Mode() == ui::RenderMode::ScreenSpace;
                         const bool bScreen = b->Mode() == ui::RenderMode::ScreenSpace;
                         if (aScreen != bScreen) {
                             return !aScreen;
                         }
                         // World-space canvases are compared this way too, which settles their
                         // order where the panel layer finds equal depths.
                         return a->SortingOrder() < b->SortingOrder();
                     });
    return canvases;
}

/// Hands a shape to the surface's GPU when it draws it as the CPU would: opaque, standing on
/// nothing (ground shapes keep their order by height, translucent ones their order among the
/// effects). Answers whether it did.
bool HandShape(const MeshRenderer& renderer, DrawList& list) {
    const Vec4 color = renderer.DrawnColor();
    if (!renderer.IsActiveAndEnabled() || color.w < 1.0f || renderer.IsGround()) {
        return false;
    }
    list.AddShape(DrawShape{renderer.Shape(), renderer.LocalToWorld(), color, renderer.Glows()});
    return true;
}

/// The shapes of the world; those on a camera view's stage show only in that view.
void ProjectMeshes(const Scene& scene, const Camera& camera, const RenderView& view,
                   const std::vector<const GameObject*>& stages, bool handsShapes, DrawList& list) {
    MeshProjector projector(view);
    const Mat4 projection = camera.ProjectionMatrix();
    list.SetShapeView(ShapeView{view.viewProjection, view.eye, projection[2][2], projection[3][2]});
    for (const MeshRenderer* renderer : scene.FindObjectsOfType<MeshRenderer>()) {
        if (ui::CameraView::IsOnStage(renderer->gameObject(), stages)) {
            continue;
        }
        if (!handsShapes || !HandShape(*renderer, list)) {
            ProjectShape(projector, *renderer, list);
        }
    }
}

}  // namespace

void FrameBuilder::Build(DrawList& list, const std::string& cornerText) {
    list.Clear();
    list.SetBounds(surface_);
    const Camera* camera = Camera::Main(scene_);
    const std::vector<const GameObject*> stages = ui::CameraView::Stages(scene_);
    std::optional<RenderView> view;
    if (camera != nullptr) {
        view = RenderView::FromCamera(*camera, surface_);
        ProjectMeshes(scene_, *camera, *view, stages, handsShapes_, list);
        EffectsDrawer(list, metrics_, *view).Draw(scene_);
    }
    UiDrawer ui(list, metrics_, view ? &*view : nullptr, surface_);
    const std::vector<const ui::Canvas*> canvases = CanvasesInDrawingOrder(scene_);
    for (const ui::Canvas* canvas : canvases) {
        if (canvas->Mode() == ui::RenderMode::WorldSpace &&
            !ui::CameraView::IsOnStage(canvas->gameObject(), stages)) {
            ui.DrawCanvas(*canvas);
        }
    }
    if (camera != nullptr) {
        ui.DrawIndicators(scene_, *camera);
    }
    for (const ui::Canvas* canvas : canvases) {
        if (canvas->Mode() == ui::RenderMode::ScreenSpace) {
            ui.DrawCanvas(*canvas);
        }
    }
    ui.DrawCornerText(cornerText);
    list.SortWorld();
}

}  // namespace engine::render
