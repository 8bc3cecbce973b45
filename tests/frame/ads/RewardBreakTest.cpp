/*
 * Opens a timed, full-screen reward break over a running game and checks its answer and its hold
 * on the game. The fixture puts an ads canvas above a game canvas, whose button counts presses and
 * whose routine counts game time. Tests open the break through AdvController and collect the
 * answers from its OnGetReward event: true once when watched to the end, false once when closed
 * early. Separate death tests cover missing references and a duration outside the limits.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/ads/AdvController.h"
#include "frame/ads/RewardBreak.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

// The waits in the tests are derived from this value or chosen to fit it; it also has to stay
// within the 1 to 30 s that the break accepts.
constexpr float kSeconds = 2.0f;
const engine::Vec2 kMiddle{270, 480};
const engine::Vec2 kScreen{540, 960};

/// Counts the game seconds that pass for a routine of the game.
class GameClockWatcher : public engine::Component {
  public:
    void Start() override { StartRoutine(Count()); }
    int ticks = 0;

  private:
    // WaitSeconds follows game time here, so the count stands still while the game is paused and
    // shows whether the break really stopped it.
    engine::Routine Count() {
        for (;;) {
            co_await engine::WaitSeconds(0.1f);
            ++ticks;
        }
    }
};

/// A game button that fills the screen under the facade's break, which lasts kSeconds.
class RewardBreakTest : public ui_testing::UiFixture {
  protected:
    void SetUp() override {
        engine::ui::Canvas& game = MakeCanvas("Game");
        gameButton = &MakeImage("GameButton", game.gameObject(), kMiddle, kScreen)
                          .gameObject()
                          .AddComponent<engine::ui::Button>();
        gameButton->OnClick.Add(this, "count", [this] { ++gamePresses; });
        watcher = &game.gameObject().AddComponent<GameClockWatcher>();

        engine::ui::Canvas& ads = MakeCanvas("Ads");
        // The higher order puts the break above the game canvas, so that its full-screen view gets
        // presses before the game button does.
        ads.SetSortingOrder(100);
        engine::GameObject& view =
            MakeImage("View", ads.gameObject(), kMiddle, kScreen).gameObject();
        auto& countdown = MakeElement("Countdown", view, {270, 200}, {200, 100})
                              .gameObject()
                              .AddComponent<engine::ui::Text>();
        // The button spans y 860 to 940, so a tap at (270, 900) hits it and one at kMiddle, (270,
        // 480), does not.
        close = &MakeImage("Close", view, {270, 900}, {200, 80})
                     .gameObject()
                     .AddComponent<engine::ui::Button>();
        // The list of strongest monsters may stay empty; the view, the countdown and the close
        // button may not.
        rewardBreak =
            &ads.gameObject().AddComponent<GameFrame::RewardBreak>({.view = &view,
                                                                    .countdownText = &countdown,
                                                                    .closeButton = close,
                                                                    .strongestMonsters = {},
                                                                    .durationSeconds = kSeconds});
        adv =
            &ads.gameObject().AddComponent<GameFrame::AdvController>({.rewardBreak = rewardBreak});
        // Answers are collected in a list rather than a single flag, so a second one would be
        // noticed.
        adv->OnGetReward.Add(this, "record", [this](bool earned) { answers.push_back(earned); });
        StepFrames(1);
    }

    engine::ui::Button* gameButton = nullptr;
    engine::ui::Button* close = nullptr;
    GameClockWatcher* watcher = nullptr;
    GameFrame::RewardBreak* rewardBreak = nullptr;
    GameFrame::AdvController* adv = nullptr;
    std::vector<bool> answers;
    int gamePresses = 0;
};

TEST_F(RewardBreakTest, WatchedToItsEndItAnswersTrueOnce) {
    EXPECT_EQ(GameFrame::AdvController::Instance.Get(), adv) << "assigned when it woke";
    adv->ShowRewarded();
    // The two waits bracket the end: at 1.9 s the break must still be open without an answer, at
    // 2.1 s closed with one.
    StepSeconds(kSeconds - 0.1f);
    EXPECT_TRUE(rewardBreak->IsOpen());
    EXPECT_TRUE(answers.empty());
    StepSeconds(0.2f);
    EXPECT_FALSE(rewardBreak->IsOpen());
    EXPECT_EQ(answers, std::vector<bool>{true});
    StepSeconds(kSeconds * 2);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(RewardBreakTest, ClosedEarlyItAnswersFalseOnce) {
    adv->ShowRewarded();
    StepSeconds(0.5f);
    Tap({270, 900});
    EXPECT_FALSE(rewardBreak->IsOpen());
    EXPECT_EQ(answers, std::vector<bool>{false});
    // This runs well past the moment the break would have ended by itself, so a true that followed
    // the false would show up.
    StepSeconds(kSeconds * 2);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(RewardBreakTest, ASecondShowWhileOpenAnswersNothingExtra) {
    adv->ShowRewarded();
    StepSeconds(1.0f);
    adv->ShowRewarded();
    // One of the two seconds is used up, so about 1 must be left; a restart would show 2. The
    // tolerance allows for the length of a frame.
    EXPECT_NEAR(rewardBreak->SecondsLeft(), kSeconds - 1.0f, 0.05f) << "not started again";
    StepSeconds(kSeconds * 2);
    EXPECT_EQ(answers, std::vector<bool>{true});
}

// The break counts down while game time stands still, so its own clock cannot depend on the time
// scale.
TEST_F(RewardBreakTest, TheGameBehindItIsPaused) {
    // Lets the routine tick for a while first, so that a later standstill differs from a routine
    // that has not yet begun.
    StepSeconds(0.55f);
    const int ticksBefore = watcher->ticks;
    const float timeBefore = scene().Clock().Time();
    adv->ShowRewarded();
    Tap(kMiddle);
    // About 1.5 of the 2 s have gone by, so the break is still open while the pause is checked.
    StepSeconds(kSeconds - 0.5f);
    EXPECT_EQ(watcher->ticks, ticksBefore) << "game time stood still";
    EXPECT_FLOAT_EQ(scene().Clock().Time(), timeBefore);
    EXPECT_EQ(gamePresses, 0) << "the break took the press";
    // Another second passes the end at 2 s. The time scale must then be back at 1, or the game
    // would stay frozen.
    StepSeconds(1.0f);
    ASSERT_FALSE(rewardBreak->IsOpen());
    EXPECT_FLOAT_EQ(scene().Clock().TimeScale(), 1.0f);
    StepSeconds(0.55f);
    EXPECT_GT(watcher->ticks, ticksBefore) << "and runs again after it";
    Tap(kMiddle);
    // The same tap now reaches the game button. A total of one also shows that the press made
    // during the break was not delivered late.
    EXPECT_EQ(gamePresses, 1);
}

}  // namespace

namespace {

class RewardBreakAuthoringTest : public ::testing::Test {
  protected:
    void SetUp() override {
#if !MERGELINGS_ASSERTS
        GTEST_SKIP() << "engine contract checks are compiled out of this build";
#endif
        // Death tests run the scene in a fresh process: safe beside the test binary's threads.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(RewardBreakAuthoringTest, AMissingReferenceOrADurationOutsideItsLimitStops) {
    EXPECT_DEATH(
        {
            engine::Scene scene;
            scene.CreateObject("Break").AddComponent<GameFrame::RewardBreak>({});
        },
        "reward break: its view, countdown and close button are required");
    // All the required references are given here, so the zero duration is what stops it. The
    // commas of the initialiser are allowed inside the macro argument because they lie within
    // parentheses.
    EXPECT_DEATH(
        {
            engine::Scene scene;
            engine::GameObject& object = scene.CreateObject("Break");
            object.AddComponent<engine::ui::RectTransform>();
            auto& text = object.AddComponent<engine::ui::Text>();
            engine::GameObject& close = scene.CreateObject("Close", &object);
            close.AddComponent<engine::ui::Image>();
            object.AddComponent<GameFrame::RewardBreak>(
                {.view = &object,
                 .countdownText = &text,
                 .closeButton = &close.AddComponent<engine::ui::Button>(),
                 .strongestMonsters = {},
                 .durationSeconds = 0.0f});
        },
        "reward break: it lasts 1 to 30 s");
    // The controller checks its own reference when it is added, separately from the checks of the
    // break.
    EXPECT_DEATH(
        {
            engine::Scene scene;
            scene.CreateObject("Ads").AddComponent<GameFrame::AdvController>({});
        },
        "advertising: the reward break is required");
}

}  // namespace
