/*
 * Checks that the joystick turns a finger or the arrow keys into two axes and tells its listeners
 * when it is taken hold of and let go. The fixture builds a base with a handle and records each
 * notice in touches, true for a hold and false for letting go. The tests press, drag, hide or
 * queue keys, then compare the axes, the handle's offset and the whole list of notices so far.
 */
#include "engine/ui/Joystick.h"

#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Vec2;
using engine::ui::Joystick;

/// A joystick base of 200 x 200 pixels centred at (150, 150), radius 100, with a handle.
class JoystickTest : public ui_testing::UiFixture {
  protected:
    JoystickTest() {
        engine::ui::Canvas& canvas = MakeCanvas();
        engine::ui::Image& base = MakeImage("Joystick", canvas.gameObject(), kCenter, {200, 200});
        joystick = &base.gameObject().AddComponent<Joystick>();
        engine::ui::Image& knob = MakeImage("Handle", base.gameObject(), kCenter, {80, 80});
        // The handle covers the centre, where most tests press, so it must leave the pointer to
        // the base below it.
        knob.SetRaycastTarget(false);
        handle = &knob.rectTransform();
        joystick->SetHandle(handle);
        joystick->OnInterract.Add(joystick, "record",
                                  [this](bool touching) { touches.push_back(touching); });
    }

    static constexpr Vec2 kCenter{150, 150};
    // Set in the constructor. The component belongs to the scene's object, so the test must not
    // delete it.
    Joystick* joystick = nullptr;
    engine::ui::RectTransform* handle = nullptr;
    std::vector<bool> touches;
};

// Compares with a small tolerance, since cutting an offset to length 1 leaves rounded values.
void ExpectAxes(const Joystick& joystick, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(joystick.Horizontal(), expected.x, 1e-4f) << what;
    EXPECT_NEAR(joystick.Vertical(), expected.y, 1e-4f) << what;
}

TEST_F(JoystickTest, AxesFollowTheDragAroundTheCentre) {
    Press(kCenter);
    // Touching the exact centre already counts as a hold, though both axes are still 0.
    EXPECT_EQ(touches, std::vector<bool>{true});
    ExpectAxes(*joystick, {0, 0}, "touched at the centre");

    struct Case {
        const char* what;
        Vec2 pointer;
        Vec2 axes;
    };
    // The axes are the offset from the centre divided by the radius of 100, shortened to length 1
    // where longer. (450, -150) is (3, -3) from the centre in radii and becomes (0.707, -0.707),
    // while (120, 110) stays (-0.3, -0.4).
    const Case cases[] = {
        {"half right", {200, 150}, {0.5f, 0}},
        {"full up", {150, 250}, {0, 1}},
        {"far left, beyond the base", {-400, 150}, {-1, 0}},
        {"down and right beyond the base", {450, -150}, {0.70710678f, -0.70710678f}},
        {"a little down and left", {120, 110}, {-0.3f, -0.4f}},
    };
    for (const Case& c : cases) {
        MoveTo(c.pointer);
        ExpectAxes(*joystick, c.axes, c.what);
        EXPECT_LE(glm::length(joystick->Direction()), 1.0f + 1e-5f) << c.what;
    }
    // The handle shows the last offset: 0.5 of the radius of 100 units down-left.
    EXPECT_NEAR(handle->AnchoredPosition().x, -30.0f, 1e-3f);
    EXPECT_NEAR(handle->AnchoredPosition().y, -40.0f, 1e-3f);

    Release({120, 110});
    EXPECT_EQ(touches, (std::vector<bool>{true, false}));
    ExpectAxes(*joystick, {0, 0}, "released");
    EXPECT_EQ(handle->AnchoredPosition(), Vec2(0, 0));
}

TEST_F(JoystickTest, DeactivateAndHidingLetGo) {
    Press({250, 150});
    ExpectAxes(*joystick, {1, 0}, "touched at the right edge");
    joystick->Deactivate();
    EXPECT_EQ(touches, (std::vector<bool>{true, false}));
    EXPECT_FALSE(joystick->IsHeld());
    ExpectAxes(*joystick, {0, 0}, "deactivated");
    EXPECT_EQ(handle->AnchoredPosition(), Vec2(0, 0));
    MoveTo({250, 250});  // still held on the screen, but the joystick let go
    ExpectAxes(*joystick, {0, 0}, "deactivated and dragged");
    // The finger leaves the screen after the joystick has let go, so no third notice comes.
    Release({250, 250});
    EXPECT_EQ(touches.size(), 2u);

    // Deactivate always tells the listeners, even when nobody holds the joystick.
    joystick->Deactivate();
    EXPECT_EQ(touches, (std::vector<bool>{true, false, false}));

    Press(kCenter);
    // Hiding the base lets go and reports it at once, so the release that follows adds nothing.
    joystick->gameObject().SetActive(false);
    EXPECT_EQ(touches, (std::vector<bool>{true, false, false, true, false}));
    Release(kCenter);
    joystick->gameObject().SetActive(true);
    EXPECT_EQ(touches.size(), 5u);  // shown again, not touched
}

TEST_F(JoystickTest, OnlyAPressOnTheBaseTakesHold) {
    Press({400, 400});
    // The place of the press decides: a finger put down elsewhere does not take hold by sliding
    // onto the base.
    MoveTo(kCenter);
    EXPECT_FALSE(joystick->IsHeld());
    Release(kCenter);

    // With the group blocking no raycasts, a press goes past the base even at its centre.
    joystick->gameObject().AddComponent<engine::ui::CanvasGroup>().SetBlocksRaycasts(false);
    Press(kCenter);
    EXPECT_FALSE(joystick->IsHeld());
    Release(kCenter);
    EXPECT_TRUE(touches.empty());
}

TEST_F(JoystickTest, HeldArrowKeysSteerLikeAFingerUntilAFingerTakesOver) {
    // Queues the change and steps one frame so that it takes effect. A key stays held until its
    // release is queued.
    auto key = [this](const char* name, bool down) {
        services().Input().QueueKeyChange(name, down);
        StepFrames(1);
    };
    key("right", true);
    EXPECT_EQ(touches, std::vector<bool>{true});
    EXPECT_TRUE(joystick->IsHeldByKeys());
    ExpectAxes(*joystick, {1, 0}, "right");
    key("up", true);
    ExpectAxes(*joystick, {0.70710678f, 0.70710678f}, "right and up");
    // Two arrows give (1, 1), shortened to length 1, and the handle moves by that share of the
    // radius of 100.
    EXPECT_NEAR(handle->AnchoredPosition().x, 70.710678f, 1e-3f);
    key("down", true);
    ExpectAxes(*joystick, {1, 0}, "up and down cancel");
    key("right", false);
    // Two keys are still down, but together they steer nowhere, which counts as letting go.
    EXPECT_EQ(touches, (std::vector<bool>{true, false}));
    ExpectAxes(*joystick, {0, 0}, "only opposite arrows left");
    // Queued without a frame of its own, so both keys are released in the same step. Otherwise the
    // down arrow would steer alone for a frame and bring another notice.
    services().Input().QueueKeyChange("up", false);
    key("down", false);
    EXPECT_FALSE(joystick->IsHeld());
    EXPECT_EQ(touches.size(), 2u);

    // A finger on the base takes over without a second touch and lets go on its release.
    key("left", true);
    Press({150, 250});
    // The single new true is from the left key: the finger takes over a hold that is already going
    // on.
    EXPECT_EQ(touches, (std::vector<bool>{true, false, true}));
    ExpectAxes(*joystick, {0, 1}, "the finger's axes");
    // The hold now belongs to the finger, so releasing the key does not end it.
    key("left", false);
    EXPECT_TRUE(joystick->IsHeld());
    Release({150, 250});
    EXPECT_EQ(touches, (std::vector<bool>{true, false, true, false}));

    // Hidden, the joystick lets go; keys held while it is hidden steer nothing.
    key("left", true);
    joystick->gameObject().SetActive(false);
    StepFrames(2);
    EXPECT_FALSE(joystick->IsHeld());
    ExpectAxes(*joystick, {0, 0}, "hidden");
    // The left key added a true and hiding added a false to the four notices before. The frames
    // stepped while hidden added none.
    EXPECT_EQ(touches.size(), 6u);
}

}  // namespace
