#pragma once

#include <array>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/platform/Camera.h"
#include "engine/ui/Rect.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;

/// The rectangle of a user-interface element, laid out in its parent's rectangle.
///
/// Anchors (fractions of the parent's rectangle) give where the element hangs; the pivot
/// (fraction of its own rectangle) is the point its position refers to. The anchored position
/// is the pivot's offset from the anchor reference point, and the size is the anchors' span of
/// the parent plus the size delta. The element's place is its object's local position, so moves
/// of the transform and of the anchored position are the same thing seen two ways.
///
/// Inside a screen-space canvas, world coordinates are screen pixels (origin bottom left, y up),
/// the same space as the camera's world-to-screen projection; inside a world-space canvas they
/// are scene units, projected through the main camera.
class RectTransform : public Component {
  public:
    static constexpr bool kOnePerObject = true;
    /// The object's rectangle, added when it has none yet.
    static RectTransform& Ensure(GameObject& object);

    const Vec2& AnchorMin() const { return anchorMin_; }
    const Vec2& AnchorMax() const { return anchorMax_; }
    // The layout setters keep the anchored position of this element and of every element below
    // it, so children stay where their own anchors put them when a parent changes size.
    void SetAnchorMin(const Vec2& anchor);
    void SetAnchorMax(const Vec2& anchor);
    void SetAnchors(const Vec2& min, const Vec2& max);
    const Vec2& Pivot() const { return pivot_; }
    void SetPivot(const Vec2& pivot);
    const Vec2& SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vec2& sizeDelta);

    /// Offset of the pivot from the anchor reference point, in the parent's local units.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(const Vec2& position);
    void SetAnchoredPositionX(float x);
    void SetAnchoredPositionY(float y);

    /// Width and height in local units.
    Vec2 Size() const;
    /// Sets the size delta so that the element gets this size under its present anchors.
    void SetSize(const Vec2& size);
    /// The rectangle in the element's own local space, relative to its pivot.
    Rect LocalRect() const;
    /// Corners in world space: bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> WorldCorners() const;

    /// The canvas the element is drawn on (the outermost one above it), or null.
    Canvas* RootCanvas() const;
    /// The bounding rectangle on the screen in pixels; empty when the element is on no canvas
    /// or (world-space canvas) there is no camera or a corner lies behind it.
    Rect ScreenRect() const;
    /// The pivot's place on the screen in pixels; empty like ScreenRect.
    std::optional<Vec2> ScreenPosition() const;
    /// Moves the element so its pivot sits at a screen point (on a world-space canvas: where the
    /// camera ray through the point meets the element's plane). Returns false when it cannot.
    bool SetScreenPosition(const Vec2& screen);

    /// Whether a screen point lies on the element's rectangle; for world-space canvases
    /// distance receives how far along the camera ray the element was met.
    bool ContainsScreenPoint(const Vec2& screen, float* distance = nullptr) const;

  private:
    /// Applies a layout change while every element from this one down keeps its anchored
    /// position.
    template <class Change>
    void ChangeLayout(Change change);
    /// The parent's rectangle in the parent's local space (zero size without a parent rectangle).
    Rect ParentRect() const;
    /// Where the pivot sits, in the parent's local space, when the anchored position is zero.
    Vec2 AnchorReference() const;
    /// The ray of a screen point in world space: straight into the screen for screen-space
    /// canvases, the main camera's ray for world-space ones.
    std::optional<Ray> ScreenRay(const Vec2& screen) const;
    bool OnWorldCanvas() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine::ui
