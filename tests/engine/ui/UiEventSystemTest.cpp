/*
 * Checks which element a pointer press reaches and what follows from it: clicks, pointer hooks,
 * and whether the game world sees the press. Buttons append their names to a list shared by the
 * fixture, so its order shows who was clicked. Pointer helpers take screen pixels, and each Press,
 * MoveTo or Release runs one frame, which the world pointer test relies on when it compares frame
 * by frame.
 */
#include "engine/ui/UiEventSystem.h"

#include "engine/platform/Camera.h"
#include "engine/platform/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Vec2;
using engine::ui::Button;
using engine::ui::CanvasGroup;
using ui_testing::PointerRecorder;

class UiEventSystemTest : public ui_testing::UiFixture {
  protected:
    /// A button of 100 x 100 pixels centred on a screen point, counting its clicks.
    Button& MakeButton(const std::string& name, engine::GameObject& parent, Vec2 center) {
        engine::ui::Image& image = MakeImage(name, parent, center, {100, 100});
        Button& button = image.gameObject().AddComponent<Button>();
        // The name is copied into the listener because the parameter is only a reference that may
        // end with the call; clicks is reached through this.
        button.OnClick.Add(&image.gameObject(), "count", [this, name] { clicks.push_back(name); });
        return button;
    }

    std::vector<std::string> clicks;
};

TEST_F(UiEventSystemTest, TapOnAButtonClicksItOnceOnRelease) {
    engine::ui::Canvas& canvas = MakeCanvas();
    MakeButton("Play", canvas.gameObject(), {270, 480});

    // Off the centre but inside the button, which covers x from 220 to 320 and y from 430 to 530.
    Press({280, 470});
    EXPECT_TRUE(clicks.empty());  // a click needs the release
    Release({280, 470});
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});

    Tap({100, 100});  // beside the button
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UiEventSystemTest, ReleaseAwayFromTheButtonGivesNoClickButStillEndsThePress) {
    engine::ui::Canvas& canvas = MakeCanvas();
    Button& button = MakeButton("Play", canvas.gameObject(), {270, 480});
    PointerRecorder& recorder = button.gameObject().AddComponent<PointerRecorder>();

    Press({270, 480});
    EXPECT_TRUE(button.IsPressed());
    Release({270, 700});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(recorder.downs, 1);
    // The release at y = 700 is outside the button, yet the up hook goes to the element that took
    // the press, so nothing stays stuck as pressed.
    EXPECT_EQ(recorder.ups, 1);
    EXPECT_FALSE(button.IsPressed());
}

TEST_F(UiEventSystemTest, AGroupWithHitsOffLetsPressesThroughToWhatIsBelow) {
    engine::ui::Canvas& canvas = MakeCanvas();
    MakeButton("Below", canvas.gameObject(), {270, 480});
    engine::GameObject& overlay =
        MakeElement("Overlay", canvas.gameObject(), {270, 480}, {540, 960}).gameObject();
    CanvasGroup& group = overlay.AddComponent<CanvasGroup>();
    MakeButton("Covered", overlay, {270, 480});

    Tap({270, 480});
    EXPECT_EQ(clicks, std::vector<std::string>{"Covered"});

    // The switch reaches down to the button inside the overlay, so neither takes the tap and the
    // button underneath gets it.
    group.SetBlocksRaycasts(false);
    Tap({270, 480});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Covered", "Below"}));

    // With nothing below, the press hits no element at all.
    canvas.gameObject().transform().Find("Below")->SetActive(false);
    Tap({270, 480});
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_EQ(scene().Service<engine::ui::UiEventSystem>().Raycast({270, 480}), nullptr);
}

TEST_F(UiEventSystemTest, NestedGroupCanIgnoreTheGroupsAbove) {
    engine::ui::Canvas& canvas = MakeCanvas();
    engine::GameObject& panel =
        MakeElement("Panel", canvas.gameObject(), {270, 480}, {540, 960}).gameObject();
    panel.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    engine::GameObject& inner = MakeElement("Inner", panel, {270, 480}, {200, 200}).gameObject();
    CanvasGroup& innerGroup = inner.AddComponent<CanvasGroup>();
    MakeButton("Button", inner, {270, 480});

    // The panel's switched-off hits pass down through the inner group, although that group has not
    // switched off its own.
    Tap({270, 480});
    EXPECT_TRUE(clicks.empty());
    // Cuts the inheritance at this group, so the button beneath it takes hits again.
    innerGroup.SetIgnoreParentGroups(true);
    Tap({270, 480});
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UiEventSystemTest, TopmostElementWins) {
    struct Case {
        const char* what;
        int firstSorting;
        int secondSorting;
        const char* expected;
    };
    // Two canvases each holding one button at the same place, the second enabled later.
    const Case cases[] = {
        {"same sorting order: the canvas enabled later", 0, 0, "Second"},
        {"higher sorting order wins", 5, 0, "First"},
        {"higher sorting order wins the other way", 0, 5, "Second"},
    };
    for (const Case& c : cases) {
        engine::ui::Canvas& first = MakeCanvas("FirstCanvas");
        first.SetSortingOrder(c.firstSorting);
        MakeButton("First", first.gameObject(), {270, 480});
        engine::ui::Canvas& second = MakeCanvas("SecondCanvas");
        second.SetSortingOrder(c.secondSorting);
        MakeButton("Second", second.gameObject(), {270, 480});

        // The list outlives a round of the loop, so clicks from the previous case must go first.
        clicks.clear();
        Tap({270, 480});
        EXPECT_EQ(clicks, std::vector<std::string>{c.expected}) << c.what;
        // Both canvases are removed at once; left alive, they would cover the same point in the
        // next case and could win the press.
        scene().DestroyImmediate(first.gameObject());
        scene().DestroyImmediate(second.gameObject());
    }
}

TEST_F(UiEventSystemTest, LaterSiblingsAndChildrenAreOnTop) {
    engine::ui::Canvas& canvas = MakeCanvas();
    // Across x the parent covers 220 to 320, the child 250 to 350 and the later sibling 300 to
    // 400. The taps at 230, 280 and 330 thus touch the parent alone, parent with child, and child
    // with sibling.
    Button& parent = MakeButton("Parent", canvas.gameObject(), {270, 480});
    MakeButton("Child", parent.gameObject(), {300, 480});
    MakeButton("LaterSibling", canvas.gameObject(), {350, 480});

    Tap({230, 480});  // only the parent
    Tap({280, 480});  // parent and child: the child is drawn over its parent
    Tap({330, 480});  // child and later sibling of the parent: the sibling is drawn later
    EXPECT_EQ(clicks, (std::vector<std::string>{"Parent", "Child", "LaterSibling"}));
}

TEST_F(UiEventSystemTest, PressesOnAButtonsIconAndLabelReachTheButton) {
    engine::ui::Canvas& canvas = MakeCanvas();
    Button& button = MakeButton("Shop", canvas.gameObject(), {270, 480});
    // The icon covers x from 230 to 270 and the label 260 to 320, so the taps at 250 and 290 touch
    // one of them each. Neither has a click handler, so the click has to come from the button
    // above them in the hierarchy.
    MakeImage("Icon", button.gameObject(), {250, 480}, {40, 40});
    engine::ui::Text& label = MakeElement("Label", button.gameObject(), {290, 480}, {60, 40})
                                  .gameObject()
                                  .AddComponent<engine::ui::Text>();
    label.SetText("10 <sprite=0>");

    Tap({250, 480});
    Tap({290, 480});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Shop", "Shop"}));
    // The icon is what the press hit; the label takes no presses of its own.
    auto& events = scene().Service<engine::ui::UiEventSystem>();
    EXPECT_EQ(events.Raycast({250, 480})->gameObject().Name(), "Icon");
    EXPECT_EQ(events.Raycast({290, 480})->gameObject().Name(), "Shop");
}

TEST_F(UiEventSystemTest, PointerHooksReachTheComponentsOfThePressedElement) {
    engine::ui::Canvas& canvas = MakeCanvas();
    engine::ui::Image& overlay = MakeImage("Overlay", canvas.gameObject(), {270, 480}, {540, 960});
    PointerRecorder& recorder = overlay.gameObject().AddComponent<PointerRecorder>();

    Press({12, 34});
    EXPECT_EQ(recorder.downs, 1);
    EXPECT_EQ(recorder.ups, 0);
    EXPECT_EQ(recorder.lastPosition, Vec2(12, 34));
    Release({12, 34});
    EXPECT_EQ(recorder.ups, 1);

    // Hidden under a group with hits off, the overlay gets no press.
    overlay.gameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    Tap({12, 34});
    EXPECT_EQ(recorder.downs, 1);
}

TEST_F(UiEventSystemTest, ButtonsThatAreNotInteractableTakeThePressButDoNotClick) {
    engine::ui::Canvas& canvas = MakeCanvas();
    MakeButton("Below", canvas.gameObject(), {270, 480});
    Button& top = MakeButton("Top", canvas.gameObject(), {270, 480});

    // Both buttons cover the same spot. An empty list at the end shows that the disabled one on
    // top kept the press from reaching the one below.
    top.SetInteractable(false);
    Tap({270, 480});
    top.SetInteractable(true);
    // The button's own switch is on again, so from here the canvas group alone blocks both the tap
    // and Click().
    canvas.gameObject().AddComponent<CanvasGroup>().SetInteractable(false);
    Tap({270, 480});
    top.Click();  // the programmatic click obeys the same switches
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiEventSystemTest, ButtonOnAWorldSpacePanelIsPressedThroughTheCamera) {
    engine::GameObject& cameraObject = scene().CreateObject("Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<engine::Camera>().SetMain(true);

    engine::GameObject& panel = scene().CreateObject("Panel");
    auto& canvas = panel.AddComponent<engine::ui::Canvas>();
    canvas.SetRenderMode(engine::ui::RenderMode::WorldSpace);
    canvas.Rect().SetSizeDelta({4, 2});
    // Facing the camera: the panel's front (its -z side, toward the camera) shows.
    panel.transform().SetPosition({1, 0, 0});
    engine::GameObject& buttonObject = scene().CreateObject("WorldButton", &panel);
    // The button is 1 x 1 at the panel's centre, so it covers x from 0.5 to 1.5 and y from -0.5 to
    // 0.5 in the world. (1.2, 0.2) lies on it; (2.5, 0) lies beside it but still on the panel,
    // which reaches to x = 3.
    engine::ui::RectTransform::Ensure(buttonObject).SetSizeDelta({1, 1});
    buttonObject.AddComponent<engine::ui::Image>();
    buttonObject.AddComponent<Button>().OnClick.Add(&buttonObject, "count",
                                                    [this] { clicks.push_back("WorldButton"); });

    const engine::Camera& camera = *engine::Camera::Main(scene());
    const engine::Vec3 onButton = camera.WorldToScreenPoint({1.2f, 0.2f, 0});
    const engine::Vec3 offButton = camera.WorldToScreenPoint({2.5f, 0, 0});
    // The projected point has a depth as third part; the tap needs just the pixel position.
    Tap(Vec2(offButton));
    EXPECT_TRUE(clicks.empty());
    Tap(Vec2(onButton));
    EXPECT_EQ(clicks, std::vector<std::string>{"WorldButton"});
}

}  // namespace

namespace {

/// What the world sees of the pointer in each frame: down, held, up.
struct WorldPointer {
    bool down = false;
    bool held = false;
    bool up = false;
    // Lets whole vectors of frames be compared in one check.
    bool operator==(const WorldPointer&) const = default;
};

// Adds one entry per Update, so the index in frames is the number of the frame since it was
// created. It reads the world's view of the pointer, which leaves out presses that belong to an
// element.
class WorldPointerRecorder : public engine::Component {
  public:
    void Update() override {
        const engine::Input& input = engine::Services::Current()->Input();
        frames.push_back(
            {input.WorldPointerDown(), input.WorldPointerHeld(), input.WorldPointerUp()});
    }
    std::vector<WorldPointer> frames;
};

/// Hides its object when pressed, as a panel that closes on a press does.
class HideOnPress : public engine::Component {
  public:
    // The object goes inactive while its own press is being delivered, so the rest of that press
    // runs without the element that took it.
    void OnPointerDown(const engine::PointerEvent&) override { gameObject().SetActive(false); }
};

TEST_F(UiEventSystemTest, APressThatStartsOnAnElementIsNeverTheWorldsUntilItIsReleased) {
    engine::ui::Canvas& canvas = MakeCanvas();
    Button& button = MakeButton("Close", canvas.gameObject(), {270, 480});
    button.gameObject().AddComponent<HideOnPress>();
    auto& world = scene().CreateObject("World").AddComponent<WorldPointerRecorder>();

    Press({270, 480});
    // The pointer is now over empty space and the button is hidden, yet the press still belongs to
    // the interface until its release.
    MoveTo({100, 100});
    Release({100, 100});
    // The next press starts where no element is: the world has it from its first frame.
    Press({270, 480});
    Release({270, 480});

    // One row per pointer call. The first three belong to the press on the button. In the fourth,
    // down and held are both true in the frame the press starts; in the fifth, held is already
    // false when up is reported.
    const std::vector<WorldPointer> expected = {{false, false, false},
                                                {false, false, false},
                                                {false, false, false},
                                                {true, true, false},
                                                {false, false, true}};
    EXPECT_EQ(world.frames, expected);
}

}  // namespace
