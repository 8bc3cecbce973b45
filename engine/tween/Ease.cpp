/*
 * Maps a progress from 0 to 1 onto easing curves, and converts eases to and from their names.
 * EaseValue settles the end points itself, then picks a family by comparing enumerator ranges, so
 * the family functions see only values strictly between 0 and 1. This depends on the order of the
 * Ease enumerators: each family must be contiguous, as in, out, in-out, with the power families
 * running from quad to quint. Back and elastic curves can leave the range 0 to 1 on the way.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;  // overshoot of the back eases (about 10 %)
// About 2.595: the in-out form squeezes each swing into half the time and height, so it uses a
// larger constant.
constexpr float kBackInOut = kBack * 1.525f;
// A factor on the sine's argument rather than a length of time: with 10t the wave repeats every
// 0.3 of progress, and in the in-out form, with 20t, every 0.225.
constexpr float kElasticPeriod = 2.0f * kPi / 3.0f;
constexpr float kElasticInOutPeriod = 2.0f * kPi / 4.5f;

// Four parabolic arcs that meet at height 1. As n is d squared, the first reaches 1 at t = 1/d,
// about 0.364. Each later arc replaces t by its distance from the arc's lowest point: the second
// has a half width of 0.5/d, which adds 0.25 to its base of 0.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

/// In-eases of the power family: t to the power.
float InPower(float t, int power) {
    return std::pow(t, static_cast<float>(power));
}
// The in-curve turned half round: with power 2, t = 0.5 gives 1 - 0.25 = 0.75.
float OutPower(float t, int power) {
    return 1.0f - std::pow(1.0f - t, static_cast<float>(power));
}
float InOutPower(float t, int power) {
    // The factor makes the first half end at 0.5, where the second begins: for power 2 it is 2,
    // and 2 * 0.25 = 0.5.
    return t < 0.5f ? std::pow(2.0f, static_cast<float>(power - 1)) * InPower(t, power)
                    : 1.0f - std::pow(-2.0f * t + 2.0f, static_cast<float>(power)) / 2.0f;
}

// The in formula would give 2^-10, about 0.001, at t = 0, so the exact ends rely on EaseValue. As
// in the other family functions, default stands for the in-out form.
float EaseExpo(Ease ease, float t) {
    switch (ease) {
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        default:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    }
}

// Arcs of a circle; t must stay within 0 to 1, or a root could be taken of a negative number.
float EaseCirc(Ease ease, float t) {
    switch (ease) {
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        default:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
    }
}

float EaseBack(Ease ease, float t) {
    switch (ease) {
        case Ease::InBack:
            // The negative square term outweighs the cube at first, pulling the curve below 0: at
            // t = 0.5 it is about -0.088.
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            // u runs from -1 to 0, which mirrors the in-curve: at t = 0.5 the result is about
            // 1.088.
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        default:
            return t < 0.5f ? (4.0f * t * t * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) / 2.0f
                            : (std::pow(2.0f * t - 2.0f, 2.0f) *
                                   ((kBackInOut + 1.0f) * (2.0f * t - 2.0f) + kBackInOut) +
                               2.0f) /
                                  2.0f;
    }
}

// The offsets in the sines set the phase so that the curves meet their ends: at t = 1 the in form
// has sin(-pi/2) = -1 and yields 1. Both in-out halves give 0.5 at t = 0.5.
float EaseElastic(Ease ease, float t) {
    switch (ease) {
        case Ease::InElastic:
            return -std::pow(2.0f, 10.0f * t - 10.0f) *
                   std::sin((t * 10.0f - 10.75f) * kElasticPeriod);
        case Ease::OutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElasticPeriod) +
                   1.0f;
        default:
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) *
                                std::sin((20.0f * t - 11.125f) * kElasticInOutPeriod)) /
                                  2.0f
                            : (std::pow(2.0f, -20.0f * t + 10.0f) *
                               std::sin((20.0f * t - 11.125f) * kElasticInOutPeriod)) /
                                      2.0f +
                                  1.0f;
    }
}

float EaseBounce(Ease ease, float t) {
    switch (ease) {
        case Ease::InBounce:
            // The out-bounce played backwards and upside down, so the small bounces come first.
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        default:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
}

float EaseSine(Ease ease, float t) {
    switch (ease) {
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        default:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    }
}

/// The power of the quad to quint families (2 to 5), 0 for the other eases.
int PowerOf(Ease ease) {
    if (ease >= Ease::InQuad && ease <= Ease::InOutQuint) {
        // Integer division groups the eases by three: InOutCubic is 5 places after InQuad, so 2 +
        // 5 / 3 = 3.
        return 2 + (static_cast<int>(ease) - static_cast<int>(Ease::InQuad)) / 3;
    }
    return 0;
}

/// The place of the ease in its family: 0 in, 1 out, 2 in and out.
int KindOf(Ease ease) {
    // Counting from InSine works for later families too, as each takes three places. Linear is not
    // in a family and must not be passed.
    return (static_cast<int>(ease) - static_cast<int>(Ease::InSine)) % 3;
}

// A new ease needs an entry here and a larger count; without the entry EaseName would report it as
// "Linear" and its name would not parse.
constexpr std::array<std::pair<Ease, std::string_view>, 31> kNames{{
    {Ease::Linear, "Linear"},           {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},           {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},     {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},       {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},         {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},   {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},       {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},           {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},     {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},         {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},           {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},     {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

}  // namespace

float EaseValue(Ease ease, float t) {
    // The end points are exact for every ease; NaN counts as the start.
    if (!(t > 0.0f)) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    // Power eases are recognised first; PowerOf gives 0 for the rest, which go on to the range
    // tests.
    if (const int power = PowerOf(ease); power > 0) {
        const int kind = KindOf(ease);
        return kind == 0   ? InPower(t, power)
               : kind == 1 ? OutPower(t, power)
                           : InOutPower(t, power);
    }
    if (ease >= Ease::InSine && ease <= Ease::InOutSine) {
        return EaseSine(ease, t);
    }
    if (ease >= Ease::InExpo && ease <= Ease::InOutExpo) {
        return EaseExpo(ease, t);
    }
    if (ease >= Ease::InCirc && ease <= Ease::InOutCirc) {
        return EaseCirc(ease, t);
    }
    if (ease >= Ease::InBack && ease <= Ease::InOutBack) {
        return EaseBack(ease, t);
    }
    if (ease >= Ease::InElastic && ease <= Ease::InOutElastic) {
        return EaseElastic(ease, t);
    }
    if (ease >= Ease::InBounce && ease <= Ease::InOutBounce) {
        return EaseBounce(ease, t);
    }
    // Reached by Linear and by any value outside the families.
    return t;
}

// The returned view points at a string literal, so it stays valid for the whole run.
std::string_view EaseName(Ease ease) {
    for (const auto& [each, name] : kNames) {
        if (each == ease) {
            return name;
        }
    }
    return "Linear";
}

// The match is exact, including case. out may be null to test a name only, and is left untouched
// when the name is unknown.
bool TryParseEase(std::string_view name, Ease* out) {
    for (const auto& [each, known] : kNames) {
        if (known == name) {
            if (out) {
                *out = each;
            }
            return true;
        }
    }
    return false;
}

}  // namespace engine
