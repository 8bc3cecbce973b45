/*
 * Works out an element's drawn colour afresh on each call and ties the element to its rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Graphic::SetAlpha(float alpha) {
    color_.w = math::Clamp01(alpha);
}

Vec4 Graphic::DrawnColor() const {
    Vec4 drawn = color_ * tint_;
    // Alpha 0.8, tint alpha 0.5 and group opacity 0.5 give 0.2.
    drawn.w *= CanvasGroup::StateOf(gameObject()).alpha;
    return drawn;
}

RectTransform& Graphic::rectTransform() const {
    return RectTransform::Ensure(gameObject());
}

void Graphic::Awake() {
    RectTransform::Ensure(gameObject());
}

}  // namespace engine::ui
