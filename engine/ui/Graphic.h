#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class RectTransform;

/// Base of the drawn elements (images, texts): a colour (red, green, blue, alpha in 0..1) and
/// whether the element takes pointer presses. A disabled graphic is neither drawn nor hit.
class Graphic : public Component {
  public:
    static constexpr Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

    const Vec4& Color() const { return color_; }
    void SetColor(const Vec4& color) { color_ = color; }
    float Alpha() const { return color_.w; }
    void SetAlpha(float alpha);

    /// Whether pointer presses stop at this element.
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    /// The colour a button's or toggle's state transition multiplies in (white when none).
    const Vec4& Tint() const { return tint_; }
    void SetTint(const Vec4& tint) { tint_ = tint; }

    /// The colour as drawn: colour times tint, alpha also times the groups' opacity.
    Vec4 DrawnColor() const;
    RectTransform& rectTransform() const;

    void Awake() override;

  protected:
    explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

  private:
    Vec4 color_ = kWhite;
    Vec4 tint_ = kWhite;
    bool raycastTarget_;
};

}  // namespace engine::ui
