#pragma once

#include "engine/core/Math.h"

namespace engine::ui {

/// The colours of a button's or toggle's states, multiplied into its target graphic, and how
/// long the change from one to the next takes.
struct ColorBlock {
    Vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Vec4 pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Vec4 selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Vec4 disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1.0f;  ///< Scales the state colour. [Limit: 1..5]
    float fadeDuration = 0.1f;     ///< Seconds of real time. [Limit: >= 0]

    /// The toolkit's default set.
    static ColorBlock Default() { return ColorBlock{}; }

    bool operator==(const ColorBlock&) const = default;
};

}  // namespace engine::ui
