/*
 * Builds tweens that animate one property of a user-interface component. Each public function
 * supplies a pair of lambdas that read and write the property, and Bound passes them to the tween
 * runner of the component's scene with the end value and duration. The lambdas capture the
 * component by reference, so the tween is also bound to it before it is returned.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine::ui {
namespace {

/// A tween through a getter and setter of a component, bound to it.
template <class T, class Owner, class Get, class Set>
Tween Bound(Owner& owner, Get get, Set set, const T& end, float duration) {
    Tween tween = TweenRunner::Of(owner.scene())
                      .To(TweenRunner::Getter<T>(std::move(get)),
                          TweenRunner::Setter<T>(std::move(set)), end, duration);
    // The getter and setter hold a bare reference to the owner, so the tween must not run on after
    // the owner is gone; this binding ties their lifetimes.
    tween.SetTarget(owner);
    return tween;
}

}  // namespace

Tween TweenFade(Graphic& graphic, float endAlpha, float duration) {
    return Bound<float>(
        graphic, [&graphic] { return graphic.Alpha(); },
        [&graphic](const float& alpha) { graphic.SetAlpha(alpha); }, endAlpha, duration);
}

Tween TweenFade(CanvasGroup& group, float endAlpha, float duration) {
    return Bound<float>(
        group, [&group] { return group.Alpha(); },
        [&group](const float& alpha) { group.SetAlpha(alpha); }, endAlpha, duration);
}

Tween TweenValue(Slider& slider, float endValue, float duration) {
    return Bound<float>(
        slider, [&slider] { return slider.Value(); },
        [&slider](const float& value) { slider.SetValue(value); }, endValue, duration);
}

Tween TweenAnchorPos(RectTransform& rect, const Vec2& end, float duration) {
    return Bound<Vec2>(
        rect, [&rect] { return rect.AnchoredPosition(); },
        [&rect](const Vec2& position) { rect.SetAnchoredPosition(position); }, end, duration);
}

Tween TweenAnchorPosX(RectTransform& rect, float endX, float duration) {
    // Reads and writes x alone, so a tween of y can run on the same element beside it.
    return Bound<float>(
        rect, [&rect] { return rect.AnchoredPosition().x; },
        [&rect](const float& x) { rect.SetAnchoredPositionX(x); }, endX, duration);
}

Tween TweenAnchorPosY(RectTransform& rect, float endY, float duration) {
    return Bound<float>(
        rect, [&rect] { return rect.AnchoredPosition().y; },
        [&rect](const float& y) { rect.SetAnchoredPositionY(y); }, endY, duration);
}

// The fallback start takes x and y of the world position: an element at (3, 4, 7) with no screen
// position starts from (3, 4).
Tween TweenScreenMove(RectTransform& rect, const Vec2& endScreen, float duration) {
    // Without a projection (a scene panel and no camera) the move starts from where the element
    // is and changes nothing until a camera exists.
    return Bound<Vec2>(
        rect, [&rect] { return rect.ScreenPosition().value_or(Vec2(rect.transform().Position())); },
        [&rect](const Vec2& screen) { rect.SetScreenPosition(screen); }, endScreen, duration);
}

}  // namespace engine::ui
