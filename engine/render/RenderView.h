#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace engine::render {

/// The camera as one frame sees it: its matrices, its place and the size of the surface drawn
/// on. Turns world points into drawing pixels (origin top left, y down).
struct RenderView {
    Mat4 viewProjection{1.0f};
    Vec3 eye{0, 0, 0};
    Vec3 forward{0, 0, 1};
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};
    Vec2 surface{540, 960};  ///< Pixels of the picture: the whole surface, or a view's rectangle.
    Vec2 origin{0, 0};       ///< Drawing pixels of the picture's top left corner.
    float nearClip = 0.3f;

    static RenderView FromCamera(const Camera& camera, const Vec2& surface);
    /// The camera's picture drawn into a rectangle of the surface (drawing pixels, top left
    /// corner and size), at the rectangle's own width over height.
    static RenderView InRectangle(const Camera& camera, const Vec2& origin, const Vec2& size);

    /// Clip-space position of a world point (w is the depth along the view).
    Vec4 Clip(const Vec3& world) const { return viewProjection * Vec4(world, 1.0f); }
    /// Drawing pixels of a clip-space point in front of the camera.
    Vec2 ClipToPixels(const Vec4& clip) const;
    /// Drawing pixels of a world point, with its depth; empty behind the near plane.
    std::optional<Vec2> Project(const Vec3& world, float* depth = nullptr) const;
    /// Drawing pixels of a point in the game's screen space (origin bottom left, y up).
    Vec2 ScreenToPixels(const Vec2& screen) const { return Vec2(screen.x, surface.y - screen.y); }
};

}  // namespace engine::render
