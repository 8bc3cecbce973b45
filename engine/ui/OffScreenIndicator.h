#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}  // namespace engine

namespace engine::ui {

/// A marker that shows where a target object is: over it while it is in view, at the border of
/// the screen pointing toward it while it is not. It is switched on and off with SetEnabled;
/// the renderer draws the live ones.
class OffScreenIndicator : public Component {
  public:
    /// Where the marker goes on the screen.
    struct Placement {
        bool onScreen = false;  ///< The target is in view; the marker sits over it.
        Vec2 screen{0, 0};      ///< Pixels, origin bottom left, y up.
        float angle = 0.0f;     ///< Arrow direction in degrees, 0 to the right, counter-clockwise.
    };

    /// The object marked; the indicator's own object unless set.
    GameObject* Target() const;
    void SetTarget(GameObject* target) { target_.Reset(target); }
    const Vec4& Color() const { return color_; }
    void SetColor(const Vec4& color) { color_ = color; }
    /// Whether a box is drawn over a target in view.
    bool ShowBox() const { return showBox_; }
    void SetShowBox(bool show) { showBox_ = show; }
    /// Whether an arrow is drawn at the border for a target out of view.
    bool ShowArrow() const { return showArrow_; }
    void SetShowArrow(bool show) { showArrow_ = show; }

    /// Bands along the screen's top and bottom edges that the marker keeps out of, as fractions
    /// of the screen's height [0 .. 0.5]; a target inside a band counts as out of view, since
    /// what covers the band hides it.
    void SetScreenInsets(float top, float bottom);
    float TopInset() const { return topInset_; }
    float BottomInset() const { return bottomInset_; }

    /// The marker's place for a camera, kept borderMargin pixels inside the screen's edges (and
    /// inside the insets) when the target is out of view (also behind the camera).
    Placement Locate(const Camera& camera, float borderMargin) const;

  private:
    Ref<GameObject> target_;
    Vec4 color_{1.0f, 0.2f, 0.2f, 1.0f};
    bool showBox_ = false;
    bool showArrow_ = true;
    float topInset_ = 0.0f;
    float bottomInset_ = 0.0f;
};

}  // namespace engine::ui
