#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "frame/utils/MovementToPoin.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Vec3;

/// A mover at x = 0 with points at the given x, moving 1 s to each point with a 0.5 s pause in
/// every pass; it writes down every report of a completed pass.
class MovementToPoinTest : public testing_support::SceneFixture {
  protected:
    GameFrame::MovementToPoin& Build(const std::vector<float>& pointsX, engine::LoopType loop,
                                     bool moveOnStart) {
        engine::GameObject& root = scene().CreateObject("Root");
        GameFrame::MovementToPoin::Authoring authoring;
        for (float x : pointsX) {
            engine::GameObject& point = scene().CreateObject("Point", &root);
            point.transform().SetLocalPosition({x, 0, 0});
            authoring.pointArray.emplace_back(point);
        }
        authoring.durationMove = 1.0f;
        authoring.delay = 0.5f;
        authoring.loopType = loop;
        authoring.isMoveOnStart = moveOnStart;
        mover = &scene()
                     .CreateObject("Mover", &root)
                     .AddComponent<GameFrame::MovementToPoin>(authoring);
        mover->OnMoveForward.Add(this, "record", [this](bool forward, float delay) {
            reports.emplace_back(forward, delay);
        });
        return *mover;
    }
    float X() const { return mover->transform().Position().x; }

    GameFrame::MovementToPoin* mover = nullptr;
    std::vector<std::pair<bool, float>> reports;
};

TEST_F(MovementToPoinTest, ForthAndBackReportsEachPassWithItsDirectionAndPausesAtTheTurn) {
    Build({10.0f}, engine::LoopType::Yoyo, true);
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(X(), 0.0f) << "the start delay holds it";
    StepSeconds(1.3f);  // 1.7 s: the move is done, the pass's pause is running
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_TRUE(reports.empty());
    StepSeconds(0.5f);  // 2.2 s: the first pass ended at 2 s; the way back starts with the pause
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], std::make_pair(true, 0.0f));
    EXPECT_FLOAT_EQ(X(), 10.0f);
    StepSeconds(0.4f);  // 2.6 s: on the way back
    const float onTheWayBack = X();
    EXPECT_LT(onTheWayBack, 10.0f);
    StepSeconds(0.8f);  // 3.4 s
    EXPECT_LT(X(), onTheWayBack);
    EXPECT_EQ(reports.size(), 1u);
    StepSeconds(0.2f);  // 3.6 s: the way back ended at 3.5 s
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_FALSE(reports[1].first);
    EXPECT_EQ(mover->CurrentStep(), 0) << "a single point is always point 0";
}

TEST_F(MovementToPoinTest, PassesAdvanceTheStepCyclicallyOverThePoints) {
    Build({10.0f, 5.0f}, engine::LoopType::Restart, true);
    StepSeconds(2.8f);  // one pass: 0.5 delay + 2 moves + 0.5 pause = 3 s; not yet
    EXPECT_TRUE(reports.empty());
    StepSeconds(0.4f);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(mover->CurrentStep(), 1);
    EXPECT_TRUE(reports[0].first) << "from x 0 to point 1 at x 5";
    StepSeconds(3.0f);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(mover->CurrentStep(), 0);
}

TEST_F(MovementToPoinTest, StoppingFreezesTheMoverAndForgetsTheMovement) {
    Build({10.0f}, engine::LoopType::Yoyo, true);
    StepSeconds(1.0f);
    mover->SetActiveMove(false);
    const float frozen = X();
    EXPECT_GT(frozen, 0.0f);
    EXPECT_FALSE(mover->IsMoving());
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(X(), frozen);
    mover->SetActiveMove(false);  // no movement: nothing changes
    EXPECT_FLOAT_EQ(X(), frozen);
}

TEST_F(MovementToPoinTest, AMoverNotMovingOnStartIsStoppedOnItsFirstFrame) {
    Build({10.0f}, engine::LoopType::Yoyo, false);
    mover->SetActiveMove(true);
    StepFrames(1);
    EXPECT_FALSE(mover->IsMoving());
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

}  // namespace
