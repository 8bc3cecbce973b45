/*
 * Captures a camera's state and maps world points to drawing pixels with it. InRectangle starts
 * from FromCamera's result, then replaces the projection and sets the origin. Project chains Clip
 * and ClipToPixels.
 */
#include "engine/render/RenderView.h"

#include "engine/platform/Camera.h"

namespace engine::render {

RenderView RenderView::FromCamera(const Camera& camera, const Vec2& surface) {
    RenderView view;
    view.viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    view.eye = camera.Position();
    view.forward = camera.Rotation() * Vec3(0, 0, 1);
    view.right = camera.Rotation() * Vec3(1, 0, 0);
    view.up = camera.Rotation() * Vec3(0, 1, 0);
    view.surface = surface;
    view.nearClip = camera.NearClipPlane();
    return view;
}

RenderView RenderView::InRectangle(const Camera& camera, const Vec2& origin, const Vec2& size) {
    RenderView view = FromCamera(camera, size);
    view.viewProjection = camera.ProjectionMatrix(size.x / size.y) * camera.ViewMatrix();
    view.origin = origin;
    return view;
}

Vec2 RenderView::ClipToPixels(const Vec4& clip) const {
    const Vec2 ndc = Vec2(clip.x, clip.y) / clip.w;
    // On a 540 by 960 surface with origin 0, ndc (0, 0.5) gives pixel (270, 240).
    return origin + Vec2((ndc.x * 0.5f + 0.5f) * surface.x, (0.5f - ndc.y * 0.5f) * surface.y);
}

std::optional<Vec2> RenderView::Project(const Vec3& world, float* depth) const {
    const Vec4 clip = Clip(world);
    if (depth != nullptr) {
        *depth = clip.w;
    }
    // Checked before the divide by w, which would mirror points behind the eye; depth is already
    // written.
    if (clip.w < nearClip) {
        return std::nullopt;
    }
    return ClipToPixels(clip);
}

}  // namespace engine::render
