/*
 * Runs the real game app headless in the test process, sends it JSON command lines through the
 * automation driver, and checks both the answers and what reached the game. The fixture switches
 * off the game's own root objects and adds a canvas, so taps meet elements the tests made. A
 * command passes from Send into the driver, which feeds the input service and runs frames; a
 * recorder component in the scene copies that input in its Update. Tests therefore create their
 * elements first, send commands next, and then compare the answer with the recorded frames and the
 * callbacks.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/driver/AutomationDriver.h"
#include "app/modes/GameApp.h"
#include "engine/core/Log.h"
#include "engine/platform/Camera.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::Json;
using engine::Vec2;

/// Writes down what the game reads from the input service every frame.
class InputRecorder : public engine::Component {
  public:
    struct Frame {
        bool down;
        bool held;
        bool up;
        Vec2 position;
        bool space;
    };

    void Update() override {
        // The service is looked up on every Update instead of being kept, so the recorder holds no
        // pointer into the app. One entry is added per frame run, which makes the vector's size a
        // frame count.
        const engine::Input& input = engine::Services::Current()->Input();
        frames.push_back(Frame{input.PointerDown(), input.PointerHeld(), input.PointerUp(),
                               input.PointerPosition(), input.KeyDown("space")});
    }

    std::vector<Frame> frames;
};

/// The real game app driven in-process, with the game's own objects hidden and a test canvas.
class DriverInputTest : public ::testing::Test {
  protected:
    // The app gets a temporary data folder, so a test neither reads nor changes a player's real
    // settings and saves.
    DriverInputTest() : folder_(engine::DataFolder::MakeTemporary("mergelings-driver-input")) {
        engine::Log::SetEcho(false);
        app::CommandLine options;
        options.headless = true;
        options.script = true;
        options.dataDir = folder_.string();
        game_ = std::make_unique<app::GameApp>(options);
        driver_ = std::make_unique<app::AutomationDriver>(*game_);
        // Only the test's own objects take part: the game's screens and camera are put away.
        const std::vector<engine::GameObject*> gameRoots = scene().Roots();
        // The list of roots was taken before the canvas and the recorder are created. Creating
        // them earlier would put them in the list and switch them off too, and then no tap would
        // land and no frame would be recorded.
        for (engine::GameObject* root : gameRoots) {
            root->SetActive(false);
        }
        engine::GameObject& canvasObject = scene().CreateObject("TestCanvas");
        auto& canvas = canvasObject.AddComponent<engine::ui::Canvas>();
        // The headless screen is 540 by 960 here as well, so the canvas scale is 1 and the sizes
        // and points in the tests can be read as pixels.
        canvas.SetReferenceResolution({540, 960});
        canvas.SetSortingOrder(1000);
        canvas_ = &canvasObject;
        // The scene owns the recorder and the canvas; these raw pointers are good until the
        // destructor resets the game.
        recorder_ = &scene().CreateObject("Recorder").AddComponent<InputRecorder>();
    }
    ~DriverInputTest() override {
        // The driver was built on a reference to the game, so it goes first. The folder goes last,
        // when no game is left to use it, and the error_code overload keeps a failed removal from
        // throwing out of the destructor.
        driver_.reset();
        game_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    engine::Scene& scene() { return game_->Scene(); }

    Json Send(const std::string& line) {
        // Handle needs somewhere to report a quit; the flag is dropped because no test in this
        // fixture sends that command.
        bool quit = false;
        return driver_->Handle(line, quit);
    }

    /// An element of the test canvas centred on a screen point (one canvas unit a pixel).
    engine::GameObject& MakeElement(const std::string& name, Vec2 center, Vec2 size,
                                    engine::GameObject* parent = nullptr) {
        // Without a parent the element hangs directly under the test canvas, which gives paths
        // such as TestCanvas/StartButton.
        engine::GameObject& object = scene().CreateObject(name, parent ? parent : canvas_);
        auto& rect = engine::ui::RectTransform::Ensure(object);
        rect.SetSizeDelta(size);
        rect.SetScreenPosition(center);
        return object;
    }

    engine::ui::Button& MakeButton(const std::string& name, Vec2 center) {
        engine::GameObject& object = MakeElement(name, center, {160, 80});
        object.AddComponent<engine::ui::Image>();
        auto& button = object.AddComponent<engine::ui::Button>();
        // The lambda keeps its own copy of the name, since the parameter is a reference that may
        // be gone when a click comes. Clicks are listed in the order they happen, duplicates
        // included.
        button.OnClick.Add(&object, "count", [this, name] { clicks.push_back(name); });
        return button;
    }

    std::vector<std::string> clicks;
    engine::GameObject* canvas_ = nullptr;
    InputRecorder* recorder_ = nullptr;

  private:
    std::filesystem::path folder_;
    std::unique_ptr<app::GameApp> game_;
    std::unique_ptr<app::AutomationDriver> driver_;
};

TEST_F(DriverInputTest, TapOnANamedButtonClicksItAndAnswersWhatWasHit) {
    engine::ui::Button& start = MakeButton("StartButton", {270, 200});
    // The caption is a child of the button with the same centre, so a tap aimed at the caption
    // lands inside both rectangles.
    engine::GameObject& label = MakeElement("Caption", {270, 200}, {100, 40}, &start.gameObject());
    label.AddComponent<engine::ui::Text>().SetText("Play");

    Json answer = Send(R"({"cmd":"tap","name":"StartButton"})");
    EXPECT_EQ(answer["ok"], true);
    // No step was sent before, so the tap itself ran the game on to frame 2. That is why the click
    // can be checked right away.
    EXPECT_EQ(answer["frame"], 2);
    EXPECT_EQ(answer["hit"]["name"], "StartButton");
    EXPECT_EQ(answer["hit"]["path"], "TestCanvas/StartButton");
    EXPECT_EQ(clicks, std::vector<std::string>{"StartButton"});

    // Tapping the label presses the button below it; tapping beside it hits nothing.
    EXPECT_EQ(Send(R"({"cmd":"tap","name":"Caption"})")["hit"]["name"], "StartButton");
    // The button is 160 by 80 around (270, 200), so it covers x 190 to 350 and y 160 to 240; (500,
    // 900) is well outside. The two clicks counted next come from the two taps before this one.
    EXPECT_TRUE(Send(R"({"cmd":"tap","screen":[500,900]})")["hit"].is_null());
    EXPECT_EQ(clicks.size(), 2u);

    // Under a group with hits off the button is neither hit nor clicked.
    canvas_->AddComponent<engine::ui::CanvasGroup>().SetBlocksRaycasts(false);
    // The group sits on the canvas, the button's parent, so the setting has to reach down to
    // children. The count stays at 2 from before.
    EXPECT_TRUE(Send(R"({"cmd":"tap","name":"StartButton"})")["hit"].is_null());
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(DriverInputTest, FindAnswersTheScreenPointAndTheText) {
    engine::GameObject& counter = MakeElement("TestCounter", {400, 900}, {200, 60});
    counter.AddComponent<engine::ui::Text>().SetText("130 <sprite=0>");

    Json found = Send(R"({"cmd":"find","name":"TestCounter"})");
    EXPECT_EQ(found["found"], true);
    EXPECT_EQ(found["screen"], Json::array({400.0, 900.0}));
    EXPECT_EQ(found["text"], "130 <sprite=0>");

    // This object has no RectTransform, so its screen point has to come from a camera. The fixture
    // switched the game's camera off, which leaves null until the test adds one.
    engine::GameObject& monster = scene().CreateObject("TestMonster");
    monster.transform().SetPosition({0, 0, 5});
    EXPECT_TRUE(Send(R"({"cmd":"find","name":"TestMonster"})")["screen"].is_null());  // no camera

    engine::GameObject& cameraObject = scene().CreateObject("TestCamera");
    // Camera and monster both lie on the z axis, ten units apart, so the monster projects to the
    // middle of the screen: 540 / 2 = 270 and 960 / 2 = 480.
    cameraObject.transform().SetPosition({0, 0, -5});
    cameraObject.AddComponent<engine::Camera>().SetMain(true);
    found = Send(R"({"cmd":"find","name":"TestMonster"})");
    EXPECT_NEAR(found["screen"][0].get<double>(), 270.0, 1e-3);
    EXPECT_NEAR(found["screen"][1].get<double>(), 480.0, 1e-3);
    EXPECT_TRUE(found["text"].is_null());
}

TEST_F(DriverInputTest, DragPointerAndKeyReachTheGameThroughTheInputService) {
    Json answer = Send(R"({"cmd":"drag","from":{"screen":[100,100]},"to":{"screen":[300,500]},)"
                       R"("frames":4})");
    EXPECT_EQ(answer["ok"], true);
    // This is a reference, not a copy, so the frames added by the later commands can be read
    // through it too.
    const std::vector<InputRecorder::Frame>& frames = recorder_->frames;
    ASSERT_EQ(frames.size(), 6u);  // down, four moves, up
    EXPECT_TRUE(frames[0].down);
    EXPECT_EQ(frames[0].position, Vec2(100, 100));
    // Move i stands at the start plus i quarters of the way: i = 1 gives (150, 200) and i = 4
    // gives (300, 500). The last move is already at the end point, and the release repeats it.
    // Quarters are exact in a float, so the positions can be compared for equality.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(frames[static_cast<std::size_t>(i)].held) << i;
        EXPECT_EQ(frames[static_cast<std::size_t>(i)].position,
                  Vec2(100, 100) + Vec2(200, 400) * (static_cast<float>(i) / 4.0f))
            << i;
    }
    EXPECT_TRUE(frames[5].up);
    EXPECT_EQ(frames[5].position, Vec2(300, 500));

    // The pointer and key commands leave their presses waiting for the next frame. Had either run
    // a frame itself, the press would sit in an earlier entry and the last one would not show
    // both.
    EXPECT_EQ(Send(R"({"cmd":"pointer","action":"down","screen":[10,20]})")["ok"], true);
    EXPECT_EQ(Send(R"({"cmd":"key","key":"space"})")["ok"], true);
    Send(R"({"cmd":"step","frames":1})");
    EXPECT_TRUE(frames.back().down);
    EXPECT_TRUE(frames.back().space);
    EXPECT_EQ(frames.back().position, Vec2(10, 20));
}

TEST_F(DriverInputTest, JoystickCommandHoldsMovesAndReleasesTheJoystick) {
    EXPECT_EQ(Send(R"({"cmd":"joystick","x":0,"y":1})")["ok"], false);  // none yet

    engine::GameObject& base = MakeElement("Joystick", {270, 200}, {200, 200});
    base.AddComponent<engine::ui::Image>();
    auto& joystick = base.AddComponent<engine::ui::Joystick>();
    std::vector<bool> touches;
    joystick.OnInterract.Add(&joystick, "record", [&touches](bool on) { touches.push_back(on); });

    Json answer = Send(R"({"cmd":"joystick","x":0.5,"y":0})");
    EXPECT_EQ(answer["ok"], true);
    EXPECT_EQ(answer["held"], true);
    EXPECT_NEAR(answer["axes"][0].get<double>(), 0.5, 1e-4);
    EXPECT_NEAR(answer["axes"][1].get<double>(), 0.0, 1e-4);
    EXPECT_TRUE(recorder_->frames.back().down);  // the game saw the press itself

    // The asked direction has length 1.41421356, more than the stick allows, so it is scaled to
    // length 1: -1 / 1.41421356 = -0.70710678 on both axes. The earlier (0.5, 0) was shorter than
    // 1 and stayed as it was.
    answer = Send(R"({"cmd":"joystick","x":-1,"y":-1})");
    EXPECT_NEAR(answer["axes"][0].get<double>(), -0.70710678, 1e-4);
    EXPECT_NEAR(answer["axes"][1].get<double>(), -0.70710678, 1e-4);
    // The joystick was still held from the command before, so the game sees a continued hold and
    // not a second press.
    EXPECT_TRUE(recorder_->frames.back().held);
    EXPECT_FLOAT_EQ(joystick.Vertical(), -0.70710678f);

    answer = Send(R"({"cmd":"joystick","release":true})");
    EXPECT_EQ(answer["held"], false);
    EXPECT_EQ(answer["axes"], Json::array({0.0, 0.0}));
    EXPECT_TRUE(recorder_->frames.back().up);
    // Three commands give two callbacks: true on the press, nothing for the move, false on the
    // release.
    EXPECT_EQ(touches, (std::vector<bool>{true, false}));

    // In turn: a value out of range, a missing axis, text in place of a number, and a release that
    // is not true.
    for (const char* bad :
         {R"({"cmd":"joystick","x":2,"y":0})", R"({"cmd":"joystick","x":0})",
          R"({"cmd":"joystick","x":"1","y":0})", R"({"cmd":"joystick","release":false})"}) {
        EXPECT_EQ(Send(bad)["ok"], false) << bad;
    }

    // A joystick under a group with hits off cannot be touched.
    base.AddComponent<engine::ui::CanvasGroup>().SetBlocksRaycasts(false);
    EXPECT_EQ(Send(R"({"cmd":"joystick","x":0,"y":1})")["ok"], false);
    // Still the press and release from before: neither the malformed commands nor the blocked one
    // reached the joystick's callback.
    EXPECT_EQ(touches.size(), 2u);
}

}  // namespace
