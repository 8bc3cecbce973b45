#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

/// A sprite drawn over the element's rectangle, tinted by its colour. A filled image shows
/// only a fraction of the sprite (health bars, progress rings).
class Image : public Graphic {
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Image() : Graphic(true) {}

    /// A name from Sprites.h; empty draws a plain rectangle of the colour.
    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }

    Type ImageType() const { return type_; }
    void SetImageType(Type type) { type_ = type; }
    FillMethod Method() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    /// Fraction shown by a filled image, from its left, bottom or top. [Limit: 0..1]
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

  private:
    std::string sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1.0f;
};

}  // namespace engine::ui
