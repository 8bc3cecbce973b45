/*
 * Checks the coin flights that are started by raising a reward event. Each raise reaches two
 * listeners: the manager makes a group of coin images that fly to the counter, and the counter
 * updater credits the amount at once. The images of a group launch at intervals, may fade, and
 * hide with a sound on arrival, and the group later removes itself. Build sets up camera, canvas,
 * counter and manager around a shared event channel and score; tests then raise the event, step
 * the scene clock and inspect the groups that are children of the manager.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/reward/RewardFlyingController.h"
#include "frame/reward/RewardFlyingCounterUpdater.h"
#include "frame/reward/RewardFlyingSystem.h"
#include "frame/reward/RewardFlyingSystemManager.h"
#include "tests/support/SceneFixture.h"

namespace {

using GameFrame::RewardFlyingAnimationData;

class RewardFlyingTest : public testing_support::SceneFixture {
  protected:
    // A screen-space canvas with the coin counter at the top left, a main camera, and a manager
    // that flies groups of imageCount coins.
    void Build(int imageCount, const RewardFlyingAnimationData& animation, bool isGlobal = true) {
        animationData = std::make_shared<RewardFlyingAnimationData>(animation);
        // Has to be set before a flight is raised, because the builder in MakeFlight reads this
        // member when a group is made.
        audioManager = std::make_shared<GameFrame::AudioDataManager>(
            scene(), std::vector<GameFrame::AudioNameVolume>{},
            std::vector<GameFrame::AudioData>(13, GameFrame::AudioData("clip", 1.0f)));
        const engine::TemplatePtr flight = MakeFlight(imageCount);
        const engine::TemplatePtr ui =
            engine::MakeTemplate("UI", [&, flight](engine::Scene& s) -> engine::GameObject& {
                engine::GameObject& camera = s.CreateObject("Camera");
                camera.transform().SetPosition({0, 10, -10});
                camera.transform().SetEulerAngles({45, 0, 0});
                // The world flight test finds this camera through Camera::Main, so it must be
                // marked as the main one.
                camera.AddComponent<engine::Camera>().SetMain(true);

                engine::GameObject& root = s.CreateObject("Canvas");
                root.AddComponent<engine::ui::RectTransform>();
                root.AddComponent<engine::ui::Canvas>();
                engine::GameObject& counterObject = s.CreateObject("Counter", &root);
                auto& rect = counterObject.AddComponent<engine::ui::RectTransform>();
                // Equal anchors pin the rectangle to a single corner, so the position below is an
                // offset from it: 150 to the right and 80 down.
                rect.SetAnchors({0, 1}, {0, 1});
                rect.SetAnchoredPosition({150, -80});
                auto& text = counterObject.AddComponent<engine::ui::Text>();
                // The counter listens on the same channel as the manager below, so one raise both
                // credits the amount and starts a flight.
                counter = &counterObject.AddComponent<GameFrame::RewardFlyingCounterUpdater>(
                    {.isGlobal = isGlobal,
                     .playerData = score,
                     .rewardFlyingEvents = {channel},
                     .rewardTextCounter = &text});

                engine::GameObject& managerObject = s.CreateObject("Flights", &root);
                managerObject.AddComponent<engine::ui::RectTransform>();
                // The destination is the counter's own rectangle, so the coins end where the
                // number is shown.
                manager = &managerObject.AddComponent<GameFrame::RewardFlyingSystemManager>(
                    {.rewardFlyingEvents = {channel},
                     .animationData = animationData,
                     .destination = &rect,
                     .rewardFlyingSystemTemplate = flight});
                return root;
            });
        scene().Instantiate(ui);
        StepFrames(1);
    }

    engine::TemplatePtr MakeFlight(int imageCount) {
        return engine::MakeTemplate(
            "Flight", [this, imageCount](engine::Scene& s) -> engine::GameObject& {
                engine::GameObject& root = s.CreateObject("Flight");
                root.AddComponent<engine::ui::RectTransform>();
                std::vector<GameFrame::RewardFlyingController*> controllers;
                // The order of this list is the launch order: Coin0 goes first, then Coin1.
                for (int i = 0; i < imageCount; ++i) {
                    engine::GameObject& coin = s.CreateObject("Coin" + std::to_string(i), &root);
                    coin.AddComponent<engine::ui::RectTransform>();
                    auto& image = coin.AddComponent<engine::ui::Image>();
                    controllers.push_back(&coin.AddComponent<GameFrame::RewardFlyingController>(
                        {.audioDataManager = audioManager, .rewardFlyImage = &image}));
                }
                // Added last, since it takes the finished list of controllers.
                root.AddComponent<GameFrame::RewardFlyingSystem>(
                    {.rewardControllers = controllers});
                return root;
            });
    }

    // Groups come in the order of their raises, so index 0 is the oldest one still alive.
    std::vector<engine::GameObject*> Flights() const {
        std::vector<engine::GameObject*> flights;
        for (engine::GameObject* child : manager->gameObject().transform().Children()) {
            flights.push_back(child);
        }
        return flights;
    }
    // A missing flight makes at() throw, but the result of Find is not checked, so index must be
    // below the imageCount given to Build. The returned reference is good only while its group
    // lives.
    engine::ui::Image& Coin(int flight, int index) const {
        engine::GameObject* object = Flights()
                                         .at(static_cast<std::size_t>(flight))
                                         ->transform()
                                         .Find("Coin" + std::to_string(index));
        return *object->GetComponent<engine::ui::Image>();
    }
    std::string CounterText() const {
        return counter->gameObject().GetComponent<engine::ui::Text>()->GetText();
    }

    std::shared_ptr<GameFrame::RewardFlyingEvent> channel =
        std::make_shared<GameFrame::RewardFlyingEvent>();
    std::shared_ptr<GameFrame::ScoreData> score = std::make_shared<GameFrame::ScoreData>();
    std::shared_ptr<RewardFlyingAnimationData> animationData;
    std::shared_ptr<GameFrame::AudioDataManager> audioManager;
    GameFrame::RewardFlyingCounterUpdater* counter = nullptr;
    GameFrame::RewardFlyingSystemManager* manager = nullptr;
};

TEST_F(RewardFlyingTest, ImagesLaunchOneAfterTheOtherAndTheGroupRemovesItself) {
    // The values used here are 0.1 s between launches, 0.05 s of flight for each coin, and no
    // fade.
    Build(3, RewardFlyingAnimationData(0.1f, 0.05f, false, 0.0f, 0));
    const double start = scene().Clock().PreciseTime();
    channel->Raise({0, 0, 0}, 10, true);
    ASSERT_EQ(Flights().size(), 1u);
    auto* system = Flights()[0]->GetComponent<GameFrame::RewardFlyingSystem>();
    // Tells when the group is destroyed. The raw system pointer and the Coin lookups are good only
    // until then, and the loop ends on that same step before using them again.
    engine::Ref<engine::GameObject> flight(Flights()[0]);

    std::vector<double> launches(3, -1.0);
    double idleAt = -1.0;
    double removedAt = -1.0;
    // The limit of 4 s ends the loop if the group is never removed; removedAt then stays -1 and
    // the last check fails.
    while (removedAt < 0 && scene().Clock().PreciseTime() - start < 4.0) {
        for (int i = 0; i < 3; ++i) {
            // Sampled before the step, so the first coin is seen at time 0 and must have launched
            // within the raise itself. Only the first sighting is kept, as the coin hides again on
            // arrival.
            if (launches[static_cast<std::size_t>(i)] < 0 && Coin(0, i).gameObject().ActiveSelf()) {
                launches[static_cast<std::size_t>(i)] = scene().Clock().PreciseTime() - start;
            }
        }
        if (idleAt < 0 && !system->IsBusy()) {
            idleAt = scene().Clock().PreciseTime() - start;
        }
        StepFrames(1);
        if (!flight) {
            removedAt = scene().Clock().PreciseTime() - start;
        }
    }
    const double frame = 1.0 / 60.0;
    EXPECT_NEAR(launches[0], 0.0, 1e-6);
    EXPECT_NEAR(launches[1], 0.1, frame + 1e-6);
    EXPECT_NEAR(launches[2], 0.2, frame + 1e-6);
    // The group stays busy for one interval after each launch, the last included: 3 x 0.1 = 0.3 s.
    // It is removed 2 s after that, at 2.3 s. State is seen only between frames, hence the
    // tolerance of one frame, about 0.017 s.
    EXPECT_NEAR(idleAt, 0.3, frame + 1e-6);
    EXPECT_NEAR(removedAt, 2.3, frame + 1e-6);
}

TEST_F(RewardFlyingTest, AWorldFlightStartsFiftyPixelsAboveItsScreenPointAndAScreenFlightExactly) {
    Build(1, RewardFlyingAnimationData(0.1f, 1.0f, false, 0.0f, 0));
    const engine::Vec3 world{1.0f, 0.0f, 2.0f};
    // The expected point comes from the same camera the scene uses, so the check does not depend
    // on the screen size.
    const engine::Vec3 screen = engine::Camera::Main(scene())->WorldToScreenPoint(world);
    channel->Raise(world, 10, true);
    // The last argument is false here, so the position is taken as screen pixels and is not
    // projected.
    channel->Raise({200.0f, 300.0f, 0.0f}, 10, false);

    // No frame has been stepped since the raises, so the coins are still at their starting points.
    const engine::Vec3 worldStart = Coin(0, 0).transform().Position();
    EXPECT_NEAR(worldStart.x, screen.x, 1e-3f);
    EXPECT_NEAR(worldStart.y, screen.y + 50.0f, 1e-3f);
    const engine::Vec3 screenStart = Coin(1, 0).transform().Position();
    EXPECT_NEAR(screenStart.x, 200.0f, 1e-3f);
    EXPECT_NEAR(screenStart.y, 300.0f, 1e-3f);
}

TEST_F(RewardFlyingTest, ACoinArrivesAtTheCounterHidesAndSounds) {
    Build(1, RewardFlyingAnimationData(0.1f, 0.5f, false, 0.0f, 0));
    channel->Raise({100.0f, 100.0f, 0.0f}, 5, false);
    // The reference outlives the hiding of the coin: a group of one is idle after 0.1 s and
    // removed 2 s later, while this test ends at 0.55 s.
    engine::ui::Image& coin = Coin(0, 0);
    StepSeconds(0.25f);
    EXPECT_TRUE(coin.gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(coin.Alpha(), 1.0f);  // no fade asked for
    EXPECT_TRUE(audio().plays.empty());

    // The flight takes 0.5 s. The check above was made halfway, at 0.25 s, and this step goes on
    // to 0.55 s, just past the arrival.
    StepSeconds(0.3f);
    EXPECT_FALSE(coin.gameObject().ActiveSelf());
    const engine::Vec3 goal = counter->transform().Position();
    EXPECT_NEAR(coin.transform().Position().x, goal.x, 1e-3f);
    EXPECT_NEAR(coin.transform().Position().y, goal.y, 1e-3f);
    EXPECT_EQ(audio().plays.size(), 1u);
}

TEST_F(RewardFlyingTest, ImagesFadeAfterTheirDelay) {
    // The fade waits 500 ms and then takes 0.2 s, so it is over at 0.7 s. The checks fall at 0.45
    // s and 0.8 s, and the flight of 2 s keeps the coin in the air for both.
    Build(1, RewardFlyingAnimationData(0.1f, 2.0f, true, 0.2f, 500));
    channel->Raise({100.0f, 100.0f, 0.0f}, 5, false);
    engine::ui::Image& coin = Coin(0, 0);
    StepSeconds(0.45f);
    EXPECT_FLOAT_EQ(coin.Alpha(), 1.0f);
    StepSeconds(0.35f);
    EXPECT_FLOAT_EQ(coin.Alpha(), 0.0f);
}

TEST_F(RewardFlyingTest, AFadeDueAfterTheGroupIsGoneIsSkipped) {
    // The fade is due at 5 s, but the group is gone after about 2.1 s. The two steps stop at 3 s
    // and 6 s, on either side of the moment the wait ends.
    Build(1, RewardFlyingAnimationData(0.1f, 0.2f, true, 0.2f, 5000));
    channel->Raise({100.0f, 100.0f, 0.0f}, 5, false);
    StepSeconds(3.0f);
    EXPECT_TRUE(Flights().empty());
    StepSeconds(3.0f);  // the fade's wait ends now: nothing is touched
    EXPECT_TRUE(Flights().empty());
}

TEST_F(RewardFlyingTest, TwoRaisesFlyTwoIndependentGroups) {
    Build(2, RewardFlyingAnimationData(0.1f, 0.5f, false, 0.0f, 0));
    channel->Raise({100.0f, 100.0f, 0.0f}, 5, false);
    StepSeconds(0.12f);  // the first group has launched both its coins
    channel->Raise({300.0f, 100.0f, 0.0f}, 5, false);
    ASSERT_EQ(Flights().size(), 2u);
    // Each group keeps its own launch times: the first sent its second coin at 0.1 s, while the
    // second group, raised at 0.12 s, will not do so until about 0.22 s.
    EXPECT_TRUE(Coin(0, 1).gameObject().ActiveSelf());
    EXPECT_TRUE(Coin(1, 0).gameObject().ActiveSelf());
    EXPECT_FALSE(Coin(1, 1).gameObject().ActiveSelf());
}

TEST_F(RewardFlyingTest, AGlobalCounterCreditsAtTheRaiseAndShowsTheTotal) {
    score->SetScore(120);
    Build(3, RewardFlyingAnimationData(0.1f, 0.5f, false, 0.0f, 0));
    EXPECT_EQ(CounterText(), "120 <sprite=0>");
    channel->Raise({0, 0, 0}, 10, true);

    // The total goes from 120 to 130 and is stored in the same call, while the local score holds
    // only the 10 earned since the start.
    EXPECT_EQ(score->Score(), 130);
    EXPECT_EQ(services().Settings().GetInt("Score"), 130);
    EXPECT_EQ(score->LocalScore(), 10);
    EXPECT_EQ(CounterText(), "130 <sprite=0>");
    EXPECT_TRUE(audio().plays.empty());  // no coin has arrived yet

    score->SetScore(7);  // any write of the coins shows at once
    EXPECT_EQ(CounterText(), "7 <sprite=0>");
}

TEST_F(RewardFlyingTest, ALevelCounterShowsTheLevelsCoinsAndLeavesTheStoreAlone) {
    score->SetScore(120);
    // The final false makes this a level counter.
    Build(1, RewardFlyingAnimationData(0.1f, 0.5f, false, 0.0f, 0), false);
    channel->Raise({0, 0, 0}, 10, true);
    channel->Raise({0, 0, 0}, 15, true);

    EXPECT_EQ(score->Score(), 120);
    // Both raises add up locally, 10 + 15 = 25, while the total stays at 120.
    EXPECT_EQ(score->LocalScore(), 25);
    EXPECT_EQ(CounterText(), "25 <sprite=0>");
}

TEST_F(RewardFlyingTest, CreditsStopAtTheEndOfTheIntegerRange) {
    score->SetScore(2147483600);
    Build(1, RewardFlyingAnimationData(0.1f, 0.5f, false, 0.0f, 0));
    // Only 47 more fit below the largest 32-bit int, so adding 1000 would overflow, which is
    // undefined for signed integers in C++. The credit has to stop at 2147483647 instead of
    // wrapping to a negative total.
    channel->Raise({0, 0, 0}, 1000, true);
    EXPECT_EQ(score->Score(), 2147483647);
}

}  // namespace
