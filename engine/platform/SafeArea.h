#pragma once

#include "engine/core/Math.h"

namespace engine {

/// The part of the screen that no notch, rounded corner or system bar covers, given as insets
/// from each edge in screen pixels. The web page sets it from the browser's
/// env(safe-area-inset-*) values; elsewhere it is the whole screen. Screen-space canvases lay
/// their content out inside it.
class SafeArea {
  public:
    struct Insets {
        float left = 0.0f;    ///< [pixels, Limit: >= 0]
        float top = 0.0f;     ///< [pixels, Limit: >= 0]
        float right = 0.0f;   ///< [pixels, Limit: >= 0]
        float bottom = 0.0f;  ///< [pixels, Limit: >= 0]
    };

    /// Negative or non-finite insets read as 0.
    static void SetInsets(const Insets& insets);
    static const Insets& CurrentInsets();
    /// The safe rectangle of a screen of that size: lower-left corner and size, in pixels, origin
    /// bottom left. Insets that would leave nothing are shrunk so at least a pixel stays.
    static void RectOf(const Vec2& screen, Vec2& min, Vec2& size);
};

}  // namespace engine

/// The entry point the web page calls with the browser's safe-area insets, in CSS pixels (the
/// game's screen pixels in the page).
extern "C" void mergelings_set_safe_area(float left, float top, float right, float bottom);
