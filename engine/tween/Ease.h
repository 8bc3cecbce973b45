#pragma once

#include <string_view>

namespace engine {

/// The shape of a tween's progress over time: linear, or one of the usual families, each easing
/// in (slow start), out (slow end) or in and out.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The ease a new tween takes when it names none (the runner can be given another one).
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased fraction of a linear fraction t. Every ease maps 0 to 0 and 1 to 1; t is clamped to
/// [0, 1]. Back and elastic eases overshoot in between (below 0 or above 1).
float EaseValue(Ease ease, float t);

/// The ease's name as the authoring data writes it ("OutQuad", "InOutBack", ...).
std::string_view EaseName(Ease ease);
/// Reads an ease from its name; false, leaving out alone, for an unknown name.
bool TryParseEase(std::string_view name, Ease* out);

}  // namespace engine
