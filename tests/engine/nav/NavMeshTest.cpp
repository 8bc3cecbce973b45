#include <string>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::NavMeshSource;
using engine::Vec3;

class NavMeshTest : public testing_support::SceneFixture {
  protected:
    engine::NavMesh& nav() { return scene().Service<engine::NavMesh>(); }

    /// A box source whose top is at the given height, thick 1.
    engine::GameObject& Source(const std::string& name, NavMeshSource::Kind kind,
                               const Vec3& centreOfTop, const Vec3& size,
                               engine::GameObject* parent = nullptr) {
        engine::GameObject& object = scene().CreateObject(name, parent);
        object.transform().SetPosition(centreOfTop - Vec3(0, size.y / 2, 0));
        object.transform().SetLocalScale(size);
        object.AddComponent<NavMeshSource>(kind);
        return object;
    }
    engine::GameObject& Floor(const std::string& name, const Vec3& top, float width, float depth,
                              engine::GameObject* parent = nullptr) {
        return Source(name, NavMeshSource::Kind::Walkable, top, {width, 1, depth}, parent);
    }
};

TEST_F(NavMeshTest, NearestWalkablePointWithinTheDistanceOnAFloorWithAHole) {
    // A 20 by 20 floor made of four slabs around a 4 by 4 hole at the centre.
    Floor("North", {0, 0, 6}, 20, 8);
    Floor("South", {0, 0, -6}, 20, 8);
    Floor("West", {-6, 0, 0}, 8, 4);
    Floor("East", {6, 0, 0}, 8, 4);
    ASSERT_TRUE(nav().Build());
    ASSERT_TRUE(nav().HasMesh());

    // On the floor: the point itself.
    const auto onFloor = nav().SamplePosition({5, 0, 5}, 0.5f);
    ASSERT_TRUE(onFloor);
    EXPECT_NEAR(onFloor->position.x, 5.0f, 0.05f);
    EXPECT_NEAR(onFloor->position.y, 0.0f, 0.05f);
    EXPECT_NEAR(onFloor->position.z, 5.0f, 0.05f);
    EXPECT_LT(onFloor->distance, 0.05f);

    // At the hole's centre the walkable edge is 2 away, plus the walker's clearance of 0.5.
    EXPECT_FALSE(nav().SamplePosition({0, 0, 0}, 2.0f));
    const auto edge = nav().SamplePosition({0, 0, 0}, 3.0f);
    ASSERT_TRUE(edge);
    EXPECT_NEAR(edge->distance, 2.5f, 0.25f);
    EXPECT_LE(edge->distance, 3.0f);
    EXPECT_NEAR(glm::length(edge->position - Vec3(0, 0, 0)), edge->distance, 1e-4f);

    // Near the hole's rim, the nearest point is on the floor beside it.
    const auto rim = nav().SamplePosition({1.5f, 0, 0}, 2.0f);
    ASSERT_TRUE(rim);
    EXPECT_GE(std::max(std::abs(rim->position.x), std::abs(rim->position.z)), 2.4f);

    // Beyond the floor's outer edge and well above it.
    EXPECT_FALSE(nav().SamplePosition({14, 0, 0}, 1.0f));
    EXPECT_TRUE(nav().SamplePosition({10.2f, 0, 0}, 1.0f));
    EXPECT_FALSE(nav().SamplePosition({5, 3, 5}, 1.0f));
}

TEST_F(NavMeshTest, ObstaclesLeaveNoWalkablePlaceInside) {
    Floor("Floor", {0, 0, 0}, 20, 20);
    Source("Pillar", NavMeshSource::Kind::Obstacle, {3, 2, 3}, {2, 2, 2});
    ASSERT_TRUE(nav().Build());
    EXPECT_FALSE(nav().SamplePosition({3, 0, 3}, 1.0f));
    EXPECT_TRUE(nav().SamplePosition({-3, 0, -3}, 0.1f));
}

TEST_F(NavMeshTest, BuildSkipsObjectsWaitingToBeDestroyedAndRebuildReplacesTheMesh) {
    engine::GameObject& oldLevel = scene().CreateObject("Level");
    Floor("OldFloor", {0, 0, 0}, 10, 10, &oldLevel);
    ASSERT_TRUE(nav().Build());
    EXPECT_TRUE(nav().SamplePosition({0, 0, 0}, 0.5f));

    // The next level is copied while the old one waits for the end of the frame.
    scene().Destroy(oldLevel);
    engine::GameObject& newLevel = scene().CreateObject("Level");
    Floor("NewFloor", {40, 0, 0}, 10, 10, &newLevel);
    ASSERT_TRUE(nav().Build());
    EXPECT_FALSE(nav().SamplePosition({0, 0, 0}, 1.0f));
    EXPECT_TRUE(nav().SamplePosition({40, 0, 0}, 0.5f));
    StepFrames(1);
    ASSERT_TRUE(nav().Build());
    EXPECT_TRUE(nav().SamplePosition({40, 0, 0}, 0.5f));
}

TEST_F(NavMeshTest, HiddenSourcesCountAndDisabledOnesDoNot) {
    engine::GameObject& arena = scene().CreateObject("Arena");
    arena.SetActive(false);
    Floor("Hidden", {0, 0, 0}, 10, 10, &arena);
    engine::GameObject& off = Floor("Off", {30, 0, 0}, 10, 10);
    off.GetComponent<NavMeshSource>()->SetEnabled(false);
    ASSERT_TRUE(nav().Build());
    EXPECT_TRUE(nav().SamplePosition({0, 0, 0}, 0.5f));
    EXPECT_FALSE(nav().SamplePosition({30, 0, 0}, 1.0f));
}

TEST_F(NavMeshTest, NoWalkableSourceMeansNoMesh) {
    EXPECT_FALSE(nav().SamplePosition({0, 0, 0}, 100.0f));
    Source("Pillar", NavMeshSource::Kind::Obstacle, {0, 1, 0}, {2, 2, 2});
    EXPECT_FALSE(nav().Build());
    EXPECT_FALSE(nav().HasMesh());

    Floor("Floor", {0, 0, 0}, 10, 10);
    ASSERT_TRUE(nav().Build());
    nav().Clear();
    EXPECT_FALSE(nav().HasMesh());
    EXPECT_FALSE(nav().SamplePosition({0, 0, 0}, 100.0f));
}

TEST_F(NavMeshTest, TurnedAndRaisedFloorsAreWalkableOnTheirTop) {
    engine::GameObject& ramp = Floor("Turned", {0, 1.5f, 0}, 12, 4);
    ramp.transform().SetEulerAngles({0, 45, 0});
    ASSERT_TRUE(nav().Build());
    // Along the turned slab's long axis, on its top.
    // A heading of 45 degrees turns the slab's x axis toward (1, 0, -1).
    const auto along = nav().SamplePosition({3, 1.5f, -3}, 0.5f);
    ASSERT_TRUE(along);
    EXPECT_NEAR(along->position.y, 1.5f, 0.15f);
    EXPECT_FALSE(nav().SamplePosition({3, 1.5f, 3}, 0.5f));
}

}  // namespace
