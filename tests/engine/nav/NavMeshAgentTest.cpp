#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::NavMeshAgent;
using engine::NavMeshSource;
using engine::Vec3;

class NavMeshAgentTest : public testing_support::SceneFixture {
  protected:
    engine::NavMesh& nav() { return scene().Service<engine::NavMesh>(); }

    /// A 20 by 20 floor with its top at y = 0, and a wall across z = 0 from x = -10 to x = 4:
    /// the way from the south half to the north half goes round the wall's east end.
    void BuildArena() {
        engine::GameObject& floor = scene().CreateObject("Floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.transform().SetLocalScale({20, 1, 20});
        floor.AddComponent<NavMeshSource>(NavMeshSource::Kind::Walkable);
        engine::GameObject& wall = scene().CreateObject("Wall");
        wall.transform().SetPosition({-3, 1, 0});
        wall.transform().SetLocalScale({14, 2, 1});
        wall.AddComponent<NavMeshSource>(NavMeshSource::Kind::Obstacle);
        ASSERT_TRUE(nav().Build());
    }

    NavMeshAgent& Walker(const Vec3& position) {
        engine::GameObject& object = scene().CreateObject("Walker");
        object.transform().SetPosition(position);
        return object.AddComponent<NavMeshAgent>();
    }

    static float Flat(const Vec3& a, const Vec3& b) {
        return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
    }
};

TEST_F(NavMeshAgentTest, ReachesADestinationAroundAnObstacleDownToItsStoppingDistance) {
    BuildArena();
    NavMeshAgent& agent = Walker({-3, 0, -5});
    agent.SetStoppingDistance(1.0f);
    const Vec3 goal(-3, 0, 5);
    ASSERT_TRUE(agent.IsOnNavMesh());
    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_TRUE(agent.PathPending());
    EXPECT_FALSE(agent.HasPath());

    StepFrames(2);
    EXPECT_FALSE(agent.PathPending());
    EXPECT_TRUE(agent.HasPath());
    // The path goes round the wall's end at x = 4 (plus clearance), not straight through.
    const float first = agent.RemainingDistance();
    EXPECT_GT(first, 2 * std::hypot(7.5f, 5.0f) - 1.0f);

    float previous = first;
    float eastmost = -10;
    bool crossedTheWall = false;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        StepFrames(1);
        const Vec3 at = agent.transform().Position();
        eastmost = std::max(eastmost, at.x);
        crossedTheWall = crossedTheWall || (at.x < 4.0f && std::abs(at.z) < 0.5f);
        EXPECT_LE(agent.RemainingDistance(), previous + 0.05f) << "frame " << frame;
        previous = agent.RemainingDistance();
    }
    EXPECT_FALSE(crossedTheWall);
    EXPECT_GT(eastmost, 4.0f);
    EXPECT_TRUE(agent.HasPath());
    EXPECT_LE(agent.RemainingDistance(), 1.0f + 0.02f);
    EXPECT_GE(agent.RemainingDistance(), 1.0f - 0.3f);
    EXPECT_NEAR(Flat(agent.transform().Position(), goal), agent.RemainingDistance(), 0.1f);
    EXPECT_NEAR(agent.transform().Position().y, 0.0f, 0.05f);
    EXPECT_LT(glm::length(agent.Velocity()), 0.01f);
}

// A destination off the mesh (inside the wall, beyond the floor's edge, in the air) goes to
// the mesh point nearest to it within reach, the same one SamplePosition finds, whether it is
// the agent's first destination or slides the end of a path it already walks.
TEST_F(NavMeshAgentTest, DestinationsOffTheMeshGoToTheNearestMeshPoint) {
    BuildArena();
    NavMeshAgent& agent = Walker({-3, 0, -5});
    const Vec3 targets[] = {{-3, 0, 0.2f}, {-2.6f, 0, 0.4f}, {10.6f, 0, 6},  {10.2f, 0, 6.3f},
                            {9, 2.5f, 7},  {9.2f, 0, 7},     {-6, 0, -0.3f}, {-6.2f, 0, 0.1f}};
    for (const Vec3& target : targets) {
        const std::optional<engine::NavMeshHit> nearest = nav().SamplePosition(target, 4.0f);
        ASSERT_TRUE(nearest.has_value());
        ASSERT_TRUE(agent.SetDestination(target));
        EXPECT_LT(glm::length(agent.Destination() - nearest->position), 0.02f)
            << target.x << " " << target.y << " " << target.z;
        StepFrames(3);
    }
    EXPECT_FALSE(agent.SetDestination({30, 0, 30}));
}

TEST_F(NavMeshAgentTest, WalksAtItsSpeedAndFacesWhereItWalks) {
    BuildArena();
    NavMeshAgent& agent = Walker({-8, 0, -5});
    agent.SetSpeed(2.0f);
    agent.SetAcceleration(100.0f);
    agent.SetAngularSpeed(720.0f);
    ASSERT_TRUE(agent.SetDestination({8, 0, -5}));
    StepSeconds(1.0f);
    const Vec3 start = agent.transform().Position();
    StepSeconds(2.0f);
    const float walked = Flat(agent.transform().Position(), start);
    EXPECT_NEAR(walked, 4.0f, 0.3f);
    // Walking along +x is a heading of 90 degrees.
    EXPECT_NEAR(agent.transform().EulerAngles().y, 90.0f, 3.0f);
}

TEST_F(NavMeshAgentTest, StopAndGoKeepsThePath) {
    BuildArena();
    NavMeshAgent& agent = Walker({-8, 0, -5});
    ASSERT_TRUE(agent.SetDestination({8, 0, -5}));
    StepSeconds(1.0f);
    agent.SetIsStopped(true);
    const Vec3 stoppedAt = agent.transform().Position();
    const float remaining = agent.RemainingDistance();
    StepSeconds(1.0f);
    EXPECT_LT(Flat(agent.transform().Position(), stoppedAt), 0.01f);
    EXPECT_TRUE(agent.HasPath());
    EXPECT_NEAR(agent.RemainingDistance(), remaining, 0.05f);

    agent.SetIsStopped(false);
    StepSeconds(1.0f);
    EXPECT_GT(Flat(agent.transform().Position(), stoppedAt), 1.0f);
    EXPECT_LT(agent.RemainingDistance(), remaining - 1.0f);

    agent.ResetPath();
    EXPECT_FALSE(agent.HasPath());
    EXPECT_FLOAT_EQ(agent.RemainingDistance(), 0.0f);
}

TEST_F(NavMeshAgentTest, MovesWithItsObjectWhenTheGameSetsThePosition) {
    BuildArena();
    NavMeshAgent& agent = Walker({-8, 0, -5});
    StepFrames(2);
    agent.transform().SetPosition({6, 0, 6});
    StepFrames(2);
    EXPECT_LT(Flat(agent.transform().Position(), {6, 0, 6}), 0.01f);
    // From there it walks on: a short way north, with no wall between.
    ASSERT_TRUE(agent.SetDestination({6, 0, 8}));
    StepSeconds(2.0f);
    EXPECT_LT(Flat(agent.transform().Position(), {6, 0, 8}), 0.3f);
    EXPECT_LT(agent.RemainingDistance(), 0.3f);

    // Warp keeps the destination.
    ASSERT_TRUE(agent.Warp({6, 0, 2}));
    EXPECT_LT(Flat(agent.transform().Position(), {6, 0, 2}), 0.01f);
    StepSeconds(3.0f);
    EXPECT_LT(Flat(agent.transform().Position(), {6, 0, 8}), 0.3f);
}

TEST_F(NavMeshAgentTest, SwitchedOnAndOffWithItsComponent) {
    BuildArena();
    NavMeshAgent& agent = Walker({-8, 0, -5});
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({8, 0, -5}));
    StepSeconds(0.5f);
    EXPECT_LT(Flat(agent.transform().Position(), {-8, 0, -5}), 1e-4f);

    agent.SetEnabled(true);
    EXPECT_TRUE(agent.IsOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({8, 0, -5}));
    StepSeconds(1.0f);
    const Vec3 walking = agent.transform().Position();
    EXPECT_GT(walking.x, -7.0f);

    // Off: it stands, and forgets where it was going.
    agent.SetEnabled(false);
    StepSeconds(1.0f);
    EXPECT_EQ(agent.transform().Position(), walking);
    agent.SetEnabled(true);
    EXPECT_FALSE(agent.HasPath());
}

TEST_F(NavMeshAgentTest, AgentsNeedAMeshAndFollowItsRebuild) {
    NavMeshAgent& agent = Walker({-8, 0, -5});
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({8, 0, -5}));
    StepFrames(5);

    BuildArena();
    EXPECT_TRUE(agent.IsOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({8, 0, -5}));
    StepSeconds(1.0f);
    ASSERT_TRUE(nav().Build());  // the same level built again: the walk goes on
    StepSeconds(6.0f);
    EXPECT_LT(Flat(agent.transform().Position(), {8, 0, -5}), 0.3f);

    // Off the mesh: a destination is refused, and a far one is refused too.
    EXPECT_FALSE(agent.SetDestination({50, 0, 50}));
    agent.transform().SetPosition({40, 0, 40});
    StepFrames(1);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_EQ(agent.transform().Position(), Vec3(40, 0, 40));
}

/// Sets its agent's destination to a moving point on every physics step, as a monster
/// walking up to its target does.
class Chaser : public engine::Component {
  public:
    explicit Chaser(const engine::Transform& target) : target_(target) {}
    void FixedUpdate() override {
        gameObject().GetComponent<NavMeshAgent>()->SetDestination(target_.Position());
    }

  private:
    const engine::Transform& target_;
};

TEST_F(NavMeshAgentTest, AgentsChasingAMovingPointEveryStepAllGetThere) {
    BuildArena();
    engine::GameObject& prey = scene().CreateObject("Prey");
    prey.transform().SetPosition({-3, 0, 6});
    std::vector<NavMeshAgent*> chasers;
    for (int i = 0; i < 16; ++i) {
        NavMeshAgent& agent = Walker({-9.0f + static_cast<float>(i % 8) * 2.0f, 0,
                                      -8.0f + static_cast<float>(i / 8) * 2.0f});
        agent.SetStoppingDistance(1.5f);
        agent.gameObject().AddComponent<Chaser>(prey.transform());
        chasers.push_back(&agent);
    }
    for (int frame = 0; frame < 60 * 10; ++frame) {
        prey.transform().SetPosition({-3.0f + std::sin(static_cast<float>(frame) * 0.01f), 0, 6});
        StepFrames(1);
    }
    for (NavMeshAgent* agent : chasers) {
        // Round the wall, and within a few bodies of the prey (they crowd around it).
        EXPECT_GT(agent->transform().Position().z, 1.0f);
        EXPECT_LT(Flat(agent->transform().Position(), prey.transform().Position()), 6.0f);
        EXPECT_TRUE(agent->HasPath());
    }
}

TEST_F(NavMeshAgentTest, ManyAgentsShareTheCrowd) {
    BuildArena();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 150; ++i) {
        agents.push_back(&Walker({-9.0f + static_cast<float>(i % 15) * 1.2f, 0,
                                  -9.0f + static_cast<float>(i / 15) * 0.9f}));
    }
    for (NavMeshAgent* agent : agents) {
        EXPECT_TRUE(agent->IsOnNavMesh());
        EXPECT_TRUE(agent->SetDestination({0, 0, 8}));
    }
    StepSeconds(1.0f);
    int moving = 0;
    for (NavMeshAgent* agent : agents) {
        moving += agent->HasPath() ? 1 : 0;
    }
    EXPECT_EQ(moving, 150);
}

}  // namespace
