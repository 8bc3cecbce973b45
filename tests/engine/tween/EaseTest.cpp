/*
 * Checks the easing curves as plain functions of time from 0 to 1, then the conversion between
 * enum values and their names. One table of eases drives the end-point test and the name round
 * trip, while chosen values pin down the shape of single families. The parsers report success by
 * their result and write the value through a pointer.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/RotateMode.h"

namespace {

using engine::Ease;

// Both loops over eases read this table, so a new ease is covered by them only once it is listed
// here.
constexpr Ease kEveryEase[] = {
    Ease::Linear,      Ease::InSine,     Ease::OutSine,      Ease::InOutSine, Ease::InQuad,
    Ease::OutQuad,     Ease::InOutQuad,  Ease::InCubic,      Ease::OutCubic,  Ease::InOutCubic,
    Ease::InQuart,     Ease::OutQuart,   Ease::InOutQuart,   Ease::InQuint,   Ease::OutQuint,
    Ease::InOutQuint,  Ease::InExpo,     Ease::OutExpo,      Ease::InOutExpo, Ease::InCirc,
    Ease::OutCirc,     Ease::InOutCirc,  Ease::InBack,       Ease::OutBack,   Ease::InOutBack,
    Ease::InElastic,   Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOneAndIsContinuousNearThem) {
    for (Ease ease : kEveryEase) {
        const std::string name(engine::EaseName(ease));
        EXPECT_EQ(engine::EaseValue(ease, 0.0f), 0.0f) << name;
        EXPECT_EQ(engine::EaseValue(ease, 1.0f), 1.0f) << name;
        // No jump at the ends: the formulas themselves meet the exact end values.
        EXPECT_NEAR(engine::EaseValue(ease, 1e-6f), 0.0f, 2e-3f) << name;
        // The tolerance is set by the steepest curves. A circular ease-in this close to 1 still
        // lacks sqrt(1 - (1 - 1e-6)^2), about 0.0014, which just fits in 0.002.
        EXPECT_NEAR(engine::EaseValue(ease, 1.0f - 1e-6f), 1.0f, 2e-3f) << name;
        // Out of range and NaN are clamped to the ends.
        EXPECT_EQ(engine::EaseValue(ease, -0.5f), 0.0f) << name;
        EXPECT_EQ(engine::EaseValue(ease, 1.5f), 1.0f) << name;
        // NaN compares false with everything, so a check such as t <= 0 alone would let it through
        // into the formula.
        EXPECT_EQ(engine::EaseValue(ease, std::nanf("")), 0.0f) << name;
    }
}

TEST(EaseTest, FamiliesHaveTheirShapeAtTheMiddleAndQuarter) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The expected values follow from the formulas: in-quad at 0.5 is 0.5^2 = 0.25, out-quad is 1
    // - 0.5^2 = 0.75, in-out-quad at 0.25 is 2 * 0.25^2 = 0.125, and out-sine at 0.5 is sin(45
    // degrees).
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},    {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},    {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},   {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},  {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InOutSine, 0.5f, 0.5f},   {Ease::OutSine, 0.5f, 0.70710677f},
        {Ease::InOutExpo, 0.5f, 0.5f},   {Ease::InOutCirc, 0.5f, 0.5f},
        {Ease::InOutBounce, 0.5f, 0.5f}, {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const Case& each : cases) {
        EXPECT_NEAR(engine::EaseValue(each.ease, each.t), each.expected, 1e-5f)
            << engine::EaseName(each.ease);
    }
}

TEST(EaseTest, BackAndElasticOvershootBetweenTheEnds) {
    // Values outside 0 to 1 are wanted here, so results must not be clamped even though the time
    // is.
    EXPECT_LT(engine::EaseValue(Ease::InBack, 0.3f), 0.0f);
    EXPECT_GT(engine::EaseValue(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_GT(engine::EaseValue(Ease::OutElastic, 0.1f), 1.0f);
}

TEST(EaseTest, NamesReadBackAndUnknownNamesAreRefused) {
    for (Ease ease : kEveryEase) {
        // Starts from a fixed value, so for eases other than Linear the comparison proves that the
        // parser wrote its result.
        Ease parsed = Ease::Linear;
        ASSERT_TRUE(engine::TryParseEase(engine::EaseName(ease), &parsed));
        EXPECT_EQ(parsed, ease);
    }
    Ease untouched = Ease::InBack;
    // Names are case-sensitive, and a refused name must leave the caller's value as it was.
    EXPECT_FALSE(engine::TryParseEase("outquad", &untouched));
    EXPECT_EQ(untouched, Ease::InBack);

    engine::LoopType loop = engine::LoopType::Restart;
    EXPECT_TRUE(engine::TryParseLoopType("Yoyo", &loop));
    EXPECT_EQ(loop, engine::LoopType::Yoyo);
    EXPECT_FALSE(engine::TryParseLoopType("PingPong", &loop));
    engine::RotateMode mode = engine::RotateMode::Fast;
    EXPECT_TRUE(engine::TryParseRotateMode("LocalAxisAdd", &mode));
    EXPECT_EQ(mode, engine::RotateMode::LocalAxisAdd);
    EXPECT_FALSE(engine::TryParseRotateMode("Slow", &mode));
}

}  // namespace
