/*
 * Checks a circular zone that shrinks over time: where it stops, how fights pause it, which points
 * it contains and how it brings objects back inside. The fixture builds the zone with a child
 * visual and shares one FightEvent with it; tests raise starts and ends on that event and read the
 * radius back. A frame has to pass before the zone contains any point, although its radius can be
 * read at once. Circle drawing is tested alone in a plain scene.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/fx/LineRenderer.h"
#include "fight/FightEvent.h"
#include "fight/Zone/AreaPosition.h"
#include "fight/Zone/BattleRoyale.h"
#include "fight/Zone/CircleArea.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Vec3;
using FightSystem::BattleRoyale;

class ZoneTest : public testing_support::SceneFixture {
  protected:
    /// A zone with its visual, made live at once (its first frame comes with the next step).
    BattleRoyale& MakeZone(float startRadius, float speed, float minRadius) {
        engine::GameObject& object = scene().CreateObject("Zone");
        visual = &scene().CreateObject("Visual", &object);
        BattleRoyale::Authoring authoring;
        authoring.fightEvent = fightCounter;
        authoring.circleAreaTransform = visual;
        authoring.startRadius = startRadius;
        authoring.speed = speed;
        authoring.minRadius = minRadius;
        zone = &object.AddComponent<BattleRoyale>(authoring);
        return *zone;
    }

    // This has to stay above fightEvent: members are initialised in order of declaration, and the
    // reference binds to the object this pointer owns.
    std::shared_ptr<FightSystem::FightEvent> fightCounter =
        std::make_shared<FightSystem::FightEvent>();
    FightSystem::FightEvent& fightEvent = *fightCounter;
    BattleRoyale* zone = nullptr;
    engine::GameObject* visual = nullptr;
};

TEST_F(ZoneTest, ShrinksToItsMinimumAndStopsWithinOneStepBelowIt) {
    MakeZone(30.0f, 0.5f, 10.0f);
    // After 39 s the radius is about 30 - 39 * 0.5 = 10.5, still above the minimum. Without a
    // stop, 41 s would bring it to 9.5.
    StepSeconds(39.0f);
    EXPECT_GT(zone->CurrentRadius(), 10.0f);
    StepSeconds(2.0f);
    const float step = 0.5f * kFrameTime;
    EXPECT_LE(zone->CurrentRadius(), 10.0f);
    // The last step may carry the radius past the minimum, but by no more than that one step; 1e-4
    // allows for rounding.
    EXPECT_GT(zone->CurrentRadius(), 10.0f - step - 1e-4f);
    const float settled = zone->CurrentRadius();
    StepSeconds(1.0f);
    EXPECT_EQ(zone->CurrentRadius(), settled);
    // The visual is scaled to the diameter, twice the radius, and its height stays 1.
    EXPECT_NEAR(visual->transform().LocalScale().x, 2.0f * settled, 1e-4f);
    EXPECT_EQ(visual->transform().LocalScale().y, 1.0f);
}

TEST_F(ZoneTest, PausesWhileAnyFightRunsAndGoesOnInTheFrameTheLastOneEnds) {
    MakeZone(30.0f, 1.0f, 10.0f);
    StepFrames(10);
    // Both characters of a fight raise the event, so two fights make four starts, and the zone
    // waits for four ends.
    fightEvent.Raise(true);
    fightEvent.Raise(true);
    fightEvent.Raise(true);
    fightEvent.Raise(true);  // two fights at once
    const float paused = zone->CurrentRadius();
    StepSeconds(1.0f);
    fightEvent.Raise(false);
    fightEvent.Raise(false);
    fightEvent.Raise(false);  // one character is still fighting
    StepSeconds(1.0f);
    EXPECT_EQ(zone->CurrentRadius(), paused);

    // The next change comes at the end of the frame in which the last fight ended.
    fightEvent.Raise(false);
    StepFrames(1);
    // At speed 1 a single frame takes exactly kFrameTime off the radius, so nothing was caught up
    // for the paused seconds.
    EXPECT_NEAR(zone->CurrentRadius(), paused - kFrameTime, 1e-4f);
}

TEST_F(ZoneTest, ReadsTheStartRadiusButHoldsNoPointBeforeItsFirstFrame) {
    MakeZone(20.0f, 0.0f, 5.0f);
    EXPECT_EQ(zone->CurrentRadius(), 20.0f);
    EXPECT_FALSE(zone->PointInRange(Vec3(0.0f)));
    StepFrames(1);
    EXPECT_TRUE(zone->PointInRange(Vec3(0.0f)));
    EXPECT_TRUE(zone->PointInRange(Vec3(0.0f, 0.0f, 19.99f)));
    EXPECT_FALSE(zone->PointInRange(Vec3(0.0f, 0.0f, 20.0f)));   // the rim is outside
    // This point is sqrt(144 + 256) = 20 from the centre, on the rim. Measured without height it
    // would be 12 away and inside.
    EXPECT_FALSE(zone->PointInRange(Vec3(12.0f, 16.0f, 0.0f)));  // height counts too
    EXPECT_EQ(zone->LerpValue(), 1.0f);
}

TEST_F(ZoneTest, AreaPositionPutsAnObjectOutsideBackJustInsideTheRim) {
    MakeZone(20.0f, 0.0f, 5.0f);
    engine::GameObject& object = scene().CreateObject("Walker");
    object.AddComponent<FightSystem::AreaPosition>({zone});
    // The point lies in the ratio 15 / 20 = 0.75, which must survive the move: the object is drawn
    // straight towards the centre.
    object.transform().SetPosition({15.0f, 0.0f, 20.0f});  // 25 from the origin
    StepFrames(2);
    const Vec3 placed = object.transform().Position();
    EXPECT_NEAR(glm::length(placed), 19.98f, 1e-4f);
    EXPECT_NEAR(placed.x / placed.z, 0.75f, 1e-5f);  // on the same line
    object.transform().SetPosition({3.0f, 0.0f, 4.0f});
    StepFrames(1);
    // At distance 5 the object is well inside, so its position has to stay exactly as it was set.
    EXPECT_EQ(object.transform().Position(), Vec3(3.0f, 0.0f, 4.0f));
}

TEST(CircleAreaTest, DrawsTheStepsAndClosesOnTheFirstPoint) {
    engine::Scene scene;
    engine::GameObject& object = scene.CreateObject("Circle");
    auto& line = object.AddComponent<engine::LineRenderer>();
    // Four steps are a quarter turn apart and give five points, the fifth repeating the first to
    // close the ring. The 0.3 becomes the height of the points.
    auto& circle = object.AddComponent<FightSystem::CircleArea>({&line, 0.3f, 4});
    circle.DrawCircle(5.0f);
    const Vec3 expected[] = {
        {5, 0.3f, 0}, {0, 0.3f, 5}, {-5, 0.3f, 0}, {0, 0.3f, -5}, {5, 0.3f, 0}};
    ASSERT_EQ(line.PositionCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(glm::length(line.GetPosition(i) - expected[i]), 0.0f, 1e-5f) << i;
    }
}

}  // namespace
