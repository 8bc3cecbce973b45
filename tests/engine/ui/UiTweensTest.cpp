/*
 * Checks the tweens that drive interface elements: fades, slider values, anchored moves and moves
 * in screen pixels. The tests start a tween, step the scene's time to its middle or past its end,
 * and read the result from the element itself. The last one destroys the element while its tween
 * runs.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/TweenRunner.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Ease;
using engine::Vec2;

class UiTweensTest : public ui_testing::UiFixture {};

TEST_F(UiTweensTest, FadesAndValuesReachTheirEndsThroughTheElements) {
    engine::ui::Canvas& canvas = MakeCanvas();
    engine::ui::Image& image = MakeImage("Versus", canvas.gameObject(), {270, 480}, {100, 100});
    auto& text = MakeElement("Blink", canvas.gameObject(), {270, 200}, {100, 40})
                     .gameObject()
                     .AddComponent<engine::ui::Text>();
    auto& group = canvas.gameObject().AddComponent<engine::ui::CanvasGroup>();
    auto& slider = MakeImage("Bar", canvas.gameObject(), {270, 700}, {200, 20})
                       .gameObject()
                       .AddComponent<engine::ui::Slider>();
    std::vector<float> heard;
    slider.OnValueChanged.Add(&slider, "record", [&heard](float v) { heard.push_back(v); });

    // Image and group get a linear ease so that their midpoints can be worked out: halfway
    // through, 1 to 0 gives 0.5 and 1 to 0.5 gives 0.75. Text and slider keep the default ease and
    // are checked only at the end.
    engine::ui::TweenFade(image, 0.0f, 0.5f).SetEase(Ease::Linear);
    engine::ui::TweenFade(text, 0.2f, 0.5f);
    engine::ui::TweenFade(group, 0.5f, 0.5f).SetEase(Ease::Linear);
    engine::ui::TweenValue(slider, 0.8f, 0.5f);
    StepSeconds(0.25f);
    EXPECT_NEAR(image.Alpha(), 0.5f, 0.02f);
    EXPECT_NEAR(group.Alpha(), 0.75f, 0.02f);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(image.Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(text.Alpha(), 0.2f);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(slider.Value(), 0.8f);
    // More than two calls show that the slider moved in steps and told its listeners on the way,
    // instead of jumping to 0.8.
    ASSERT_GT(heard.size(), 2u);
    EXPECT_FLOAT_EQ(heard.back(), 0.8f);
}

TEST_F(UiTweensTest, AnchoredMoveOnOneAxisLeavesTheOtherAlone) {
    engine::ui::Canvas& canvas = MakeCanvas();
    engine::ui::RectTransform& billet =
        MakeElement("PlayerBillet", canvas.gameObject(), {270, 480}, {200, 100});
    billet.SetAnchoredPosition({-600, 30});

    engine::ui::TweenAnchorPosX(billet, -250.0f, 0.5f).SetEase(Ease::Linear);
    StepSeconds(0.25f);
    // Halfway from -600 to -250 is -425; the tolerance allows for the size of a frame step.
    EXPECT_NEAR(billet.AnchoredPosition().x, -425.0f, 6.0f);
    StepSeconds(0.3f);
    EXPECT_EQ(billet.AnchoredPosition(), Vec2(-250, 30));

    engine::ui::TweenAnchorPosY(billet, -70.0f, 0.2f);
    // The second tween must start from where the first one ended and hold x at -250.
    StepSeconds(0.25f);
    EXPECT_EQ(billet.AnchoredPosition(), Vec2(-250, -70));
}

TEST_F(UiTweensTest, ScreenMoveFliesFromAScreenPointToAnotherElement) {
    // Screen pixels and canvas units differ here (scale 0.5), so the move must work in pixels.
    engine::GameObject& canvasObject = scene().CreateObject("Canvas");
    canvasObject.AddComponent<engine::ui::Canvas>();
    auto& counter =
        engine::ui::RectTransform::Ensure(scene().CreateObject("Counter", &canvasObject));
    counter.SetAnchors({1, 1}, {1, 1});
    counter.SetAnchoredPosition({-100, -60});
    auto& coin = engine::ui::RectTransform::Ensure(scene().CreateObject("Coin", &canvasObject));
    ASSERT_TRUE(coin.SetScreenPosition({100, 150}));
    EXPECT_EQ(*coin.ScreenPosition(), Vec2(100, 150));

    const Vec2 destination = *counter.ScreenPosition();
    // The offset (-100, -60) is (-50, -30) pixels at scale 0.5, taken from the corner (540, 960).
    EXPECT_EQ(destination, Vec2(490, 930));
    engine::ui::TweenScreenMove(coin, destination, 0.4f);
    StepSeconds(0.45f);
    EXPECT_LT(glm::distance(*coin.ScreenPosition(), destination), 1e-3f);
}

TEST_F(UiTweensTest, TweensOfADestroyedElementStop) {
    engine::ui::Canvas& canvas = MakeCanvas();
    engine::ui::Image& image = MakeImage("Coin", canvas.gameObject(), {270, 480}, {50, 50});
    // The fade lasts a whole second so that it is still running when its target is destroyed.
    engine::Tween fade = engine::ui::TweenFade(image, 0.0f, 1.0f);
    StepFrames(2);
    EXPECT_TRUE(fade.IsActive());
    scene().Destroy(image.gameObject());
    StepFrames(2);
    EXPECT_FALSE(fade.IsActive());
    // The runner must have dropped the tween too, not just marked the handle as inactive.
    EXPECT_EQ(engine::TweenRunner::Of(scene()).ActiveCount(), 0);
}

}  // namespace
