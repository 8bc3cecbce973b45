#pragma once

#include <array>
#include <optional>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderView.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMetrics.h"

namespace engine {
class Camera;
class GameObject;
class Scene;
}  // namespace engine

namespace engine::ui {
class CameraView;
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace engine::render {

/// Turns the user interface into triangles: the images and texts of a canvas, each element
/// after its parent and earlier siblings, and the off-screen indicators. Screen-space canvases
/// go to the screen layer; world-space canvases are projected through the camera onto the
/// panel layer, the whole canvas at the depth of its centre.
class UiDrawer {
  public:
    /// view is the main camera's, or null when there is none (world canvases are then skipped).
    UiDrawer(DrawList& list, TextMetrics& metrics, const RenderView* view, const Vec2& surface);

    void DrawCanvas(const ui::Canvas& canvas);
    /// Markers at the screen's edge for the live indicators whose targets are out of view.
    void DrawIndicators(const Scene& scene, const Camera& camera);
    /// A line of text at the bottom left corner of the screen, over everything (the frame rate).
    void DrawCornerText(const std::string& text);

  private:
    void DrawObject(const GameObject& object);
    void DrawImage(const ui::Image& image);
    void DrawText(const ui::Text& text);
    /// The text laid out again at smaller sizes until its widest line fits the box; pixelSize
    /// ends as the size it was laid out at.
    std::vector<TextPiece> ShrunkToFit(const ui::Text& text, const Vec2& box, int& pixelSize,
                                       std::vector<TextPiece> pieces);
    /// For a panel in the world: the text laid out again at its size, with more pixels to the
    /// panel's unit (perUnit grows), until its widest line fits: it shows smaller, from the
    /// same images.
    std::vector<TextPiece> ScaledToFit(const ui::Text& text, const Vec2& localSize, int pixelSize,
                                       float& perUnit, std::vector<TextPiece> pieces);
    /// What a camera view's camera sees of its stage, in the view's rectangle.
    void DrawCameraView(const ui::CameraView& view);
    void DrawFill(const ui::Image& image, const std::array<Vec2, 4>& corners, int texture,
                  const Vec4& color);
    /// Drawing pixels of a point in the game's screen space (origin bottom left, y up).
    Vec2 ScreenToPixels(const Vec2& screen) const;
    /// Drawing pixels of a point of the canvas being drawn (screen pixels on a screen canvas,
    /// the scene projected through the camera on a world one); empty behind the camera.
    std::optional<Vec2> ToPixels(const Vec3& world) const;
    /// Pixels of a point of the element's local space (relative to its pivot).
    std::optional<Vec2> LocalToPixels(const ui::RectTransform& rect, const Vec2& local) const;
    /// The element's corners in drawing order (top left, top right, bottom right, bottom left).
    std::optional<std::array<Vec2, 4>> Corners(const ui::RectTransform& rect) const;
    /// Drawing pixels per unit of the element's local space, along its x axis.
    float PixelsPerUnit(const ui::RectTransform& rect) const;
    int SpriteTexture(const std::string& name, float drawnPixels);
    void Add(const std::array<Vec2, 4>& corners, const Vec4& color, int texture,
             Vec2 uvMin = Vec2(0), Vec2 uvMax = Vec2(1));
    void AddTriangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, int texture);

    DrawList& list_;
    TextMetrics& metrics_;
    const RenderView* view_;
    Vec2 surface_;
    bool screenSpace_ = true;  ///< Of the canvas being drawn.
    float depth_ = 0.0f;       ///< Of the world canvas being drawn.
};

}  // namespace engine::render
