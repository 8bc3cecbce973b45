#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine::ui {

class CanvasGroup;
class Graphic;
class RectTransform;
class Slider;

// Tweens of user-interface elements, bound to the element: they die with it. Each takes the
// runner's default ease unless given another one.

/// Fades the alpha of an image's or text's colour.
Tween TweenFade(Graphic& graphic, float endAlpha, float duration);
/// Fades the opacity of an element group.
Tween TweenFade(CanvasGroup& group, float endAlpha, float duration);
/// Moves a slider's value (its listeners hear every change).
Tween TweenValue(Slider& slider, float endValue, float duration);
/// Moves the anchored position, both axes or one.
Tween TweenAnchorPos(RectTransform& rect, const Vec2& end, float duration);
Tween TweenAnchorPosX(RectTransform& rect, float endX, float duration);
Tween TweenAnchorPosY(RectTransform& rect, float endY, float duration);
/// Moves the element's pivot to a point on the screen, in pixels (origin bottom left, y up).
Tween TweenScreenMove(RectTransform& rect, const Vec2& endScreen, float duration);

}  // namespace engine::ui
