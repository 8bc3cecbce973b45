/*
 * Checks the toggle, button, slider, text and image controls on a canvas built by the shared
 * fixture. The tests put a control on an element, then drive it through its setters or through
 * pointer presses at screen positions, and step frames where a colour has to fade. Listeners
 * record the changes a control reports, so the tests can also tell when it stays silent.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Vec2;
using engine::Vec4;
using engine::ui::ColorBlock;
using engine::ui::SelectionState;
using engine::ui::TextRun;

class ControlsTest : public ui_testing::UiFixture {};

TEST_F(ControlsTest, ToggleFlipsOnClickAndShowsItsMarkOnlyWhileOn) {
    engine::ui::Canvas& canvas = MakeCanvas();
    engine::ui::Image& background = MakeImage("Sector", canvas.gameObject(), {270, 480}, {80, 80});
    auto& toggle = background.gameObject().AddComponent<engine::ui::Toggle>();
    engine::ui::Image& mark = MakeImage("Mark", background.gameObject(), {270, 480}, {40, 40});
    // The mark lies over the point that is tapped, so it must not catch the pointer in place of
    // the background that carries the toggle.
    mark.SetRaycastTarget(false);
    toggle.SetMarkGraphic(&mark);
    std::vector<bool> changes;
    toggle.OnValueChanged.Add(&toggle, "record", [&changes](bool on) { changes.push_back(on); });

    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(mark.Enabled());
    Tap({270, 480});
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(mark.Enabled());
    toggle.SetIsOn(false);  // no change, no notice
    // Turns the toggle on and shows the mark, but leaves no entry in the recorded changes.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(mark.Enabled());
    toggle.SetInteractable(false);
    Tap({270, 480});
    EXPECT_TRUE(toggle.IsOn());
    // Just the first tap is recorded: the repeated value, the silent setter and the tap while not
    // interactable add nothing.
    EXPECT_EQ(changes, std::vector<bool>{false});
}

TEST_F(ControlsTest, StateColoursFadeIntoTheTargetGraphic) {
    engine::ui::Canvas& canvas = MakeCanvas();
    engine::ui::Image& image = MakeImage("Button", canvas.gameObject(), {270, 480}, {100, 100});
    auto& button = image.gameObject().AddComponent<engine::ui::Button>();
    ColorBlock colors = ColorBlock::Default();
    colors.pressedColor = {0.5f, 0.5f, 0.5f, 1.0f};
    colors.disabledColor = {0.2f, 0.4f, 0.6f, 0.5f};
    colors.colorMultiplier = 1.5f;
    colors.fadeDuration = 0.2f;
    button.SetColors(colors);
    // The button took the image on its own object as its target without being told.
    EXPECT_EQ(button.TargetGraphic(), &image);
    StepFrames(1);
    EXPECT_EQ(image.Tint(), Vec4(1, 1, 1, 1));  // normal white times 1.5, clamped

    Press({270, 480});
    EXPECT_EQ(button.State(), SelectionState::Pressed);
    StepFrames(12);  // 0.2 s
    // 0.5 times 1.5 is 0.75, while the opacity of 1.5 is cut to 1.
    EXPECT_EQ(image.Tint(), Vec4(0.75f, 0.75f, 0.75f, 1.0f));
    Release({270, 480});
    EXPECT_EQ(button.State(), SelectionState::Selected);  // the control pressed last

    // The group switches the button off from outside, without a call on the button itself.
    image.gameObject().AddComponent<engine::ui::CanvasGroup>().SetInteractable(false);
    StepFrames(6);  // half the fade from the selected colour
    EXPECT_EQ(button.State(), SelectionState::Disabled);
    const Vec4 halfway = image.Tint();
    // Strictly between the disabled red, 0.2 x 1.5 = 0.3, and white, so the colour has neither
    // jumped to its end nor stayed at full white.
    EXPECT_GT(halfway.x, 0.3f);
    EXPECT_LT(halfway.x, 1.0f);
    // Makes 13 frames in all, one more than the 12 that the fade of 0.2 s takes.
    StepFrames(7);
    const Vec4 disabled = image.Tint();
    EXPECT_NEAR(disabled.x, 0.3f, 1e-5f);
    EXPECT_NEAR(disabled.y, 0.6f, 1e-5f);
    EXPECT_NEAR(disabled.z, 0.9f, 1e-5f);
    EXPECT_NEAR(disabled.w, 0.75f, 1e-5f);
    EXPECT_NEAR(image.DrawnColor().w, 0.75f, 1e-5f);
}

TEST_F(ControlsTest, SliderClampsItsValueMovesItsFillAndFollowsADrag) {
    engine::ui::Canvas& canvas = MakeCanvas();
    // The bar reaches from x 170 to 370, which gives the values for the pointer positions below:
    // 220 is a quarter and 320 three quarters.
    engine::ui::Image& bar = MakeImage("Bar", canvas.gameObject(), {270, 480}, {200, 20});
    auto& slider = bar.gameObject().AddComponent<engine::ui::Slider>();
    auto& fill = engine::ui::RectTransform::Ensure(scene().CreateObject("Fill", &bar.gameObject()));
    // Without a size of its own the fill is as wide as its anchors span, so moving the right
    // anchor to the slider's value is enough to resize it.
    fill.SetSizeDelta({0, 0});
    slider.SetFillRect(&fill);
    std::vector<float> values;
    slider.OnValueChanged.Add(&slider, "record", [&values](float v) { values.push_back(v); });

    struct Case {
        float set;
        float expected;
    };
    // Each case starts from the value the one before left. The NaN comes when the slider is at 0
    // and so brings no notice.
    for (const Case& c :
         {Case{0.25f, 0.25f}, Case{2.0f, 1.0f}, Case{-1.0f, 0.0f}, Case{std::nanf(""), 0.0f}}) {
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.Value(), c.expected) << c.set;
        EXPECT_FLOAT_EQ(fill.AnchorMax().x, c.expected) << c.set;
    }
    // Listeners get the clamped values, not the ones passed in.
    EXPECT_EQ(values, (std::vector<float>{0.25f, 1.0f, 0.0f}));  // the NaN changed nothing
    EXPECT_FLOAT_EQ(fill.ScreenRect().Width(), 0.0f);

    slider.SetValueWithoutNotify(0.5f);
    // Half of the bar's 200 pixels from its left edge at 170.
    EXPECT_FLOAT_EQ(fill.ScreenRect().max.x, 270.0f);

    Press({220, 480});  // a quarter along the bar
    EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
    MoveTo({320, 480});
    EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
    Release({320, 480});
    // The bar's left end would give 0 if the drag still went on.
    MoveTo({170, 480});
    EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
}

TEST_F(ControlsTest, TextSplitsInlineSpriteTags) {
    struct Case {
        std::string text;
        std::vector<TextRun> runs;
    };
    // A run is either text with sprite -1 or a sprite number with empty text. A tag without a
    // number, with a letter, without its closing bracket or with a number too large for an int
    // stays in the text as written.
    const Case cases[] = {
        {"130 <sprite=0>", {{"130 ", -1}, {"", 0}}},
        {"150  <sprite index=1>!", {{"150  ", -1}, {"", 1}, {"!", -1}}},
        {"<sprite=0><sprite=0>", {{"", 0}, {"", 0}}},
        {"a <b> <sprite=> <sprite=x> <sprite=12", {{"a <b> <sprite=> <sprite=x> <sprite=12", -1}}},
        {"<sprite=99999999999>", {{"<sprite=99999999999>", -1}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::ui::Text::SplitRuns(c.text), c.runs) << c.text;
    }
    engine::ui::Canvas& canvas = MakeCanvas();
    auto& text = MakeElement("Amount", canvas.gameObject(), {270, 480}, {200, 50})
                     .gameObject()
                     .AddComponent<engine::ui::Text>();
    text.SetText("10  <sprite=0>");
    // The tag is left out, but both spaces before it stay.
    EXPECT_EQ(text.PlainText(), "10  ");
    EXPECT_STREQ(engine::ui::sprites::InlineSprite(0), engine::ui::sprites::kCoin);
    // A number without a sprite gives null, so callers must check before using the name.
    EXPECT_EQ(engine::ui::sprites::InlineSprite(50), nullptr);
}

TEST_F(ControlsTest, ImageFillAndGroupOpacityStayInRange) {
    engine::ui::Canvas& canvas = MakeCanvas();
    engine::ui::Image& image = MakeImage("Health", canvas.gameObject(), {270, 480}, {100, 10});
    for (auto [set, expected] :
         {std::pair{0.3f, 0.3f}, {1.5f, 1.0f}, {-2.0f, 0.0f}, {std::nanf(""), 0.0f}}) {
        image.SetFillAmount(set);
        EXPECT_FLOAT_EQ(image.FillAmount(), expected);
    }
    auto& outer = canvas.gameObject().AddComponent<engine::ui::CanvasGroup>();
    auto& inner = image.gameObject().AddComponent<engine::ui::CanvasGroup>();
    outer.SetAlpha(0.5f);
    inner.SetAlpha(3.0f);
    image.SetAlpha(0.8f);
    EXPECT_FLOAT_EQ(inner.Alpha(), 1.0f);
    // The image's own 0.8 times 0.5 from the outer group and 1 from the inner one, whose 3 was
    // clamped.
    EXPECT_FLOAT_EQ(image.DrawnColor().w, 0.4f);
    inner.SetEnabled(false);  // a switched-off group does nothing
    outer.SetAlpha(0.25f);
    // The outer group's new opacity takes effect without touching the image: 0.8 x 0.25.
    EXPECT_FLOAT_EQ(image.DrawnColor().w, 0.2f);
}

}  // namespace
