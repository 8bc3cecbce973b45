/*
 * Checks the conventions of engine transforms (axes, angles, parenting) and the cache of world
 * placement behind them. The tests build small hierarchies in the fixture's scene, change a local
 * or world value somewhere, and compare what another transform reads back. No frame is stepped, so
 * changes have to show at the very next read. The last two tests depend on the order of their
 * steps, as each starts from the placement the previous one left.
 */
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/SceneFixture.h"

namespace {

using engine::Vec3;

// Compares each component by plain difference, with no wrap for angles: 359.999 read where 0 is
// expected fails. Angles are in degrees and get a wider tolerance from their callers.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public testing_support::SceneFixture {};

TEST_F(TransformTest, HeadingZeroLooksAlongZAndNinetyAlongX) {
    engine::Transform& t = scene().CreateObject("T").transform();
    ExpectNear(t.Forward(), {0, 0, 1});
    // A positive heading turns +z toward +x, which carries the right axis from +x to -z.
    t.SetEulerAngles({0, 90, 0});
    ExpectNear(t.Forward(), {1, 0, 0});
    ExpectNear(t.Right(), {0, 0, -1});
    ExpectNear(t.Up(), {0, 1, 0});
}

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vec3 set;
        Vec3 read;
    };
    // Readings are brought into range by whole turns: -90 + 360 = 270, 450 - 360 = 90, and a full
    // 360 reads as 0. One transform serves all the cases, so each set must fully replace the
    // angles before it.
    const Case cases[] = {
        {{0, -90, 0}, {0, 270, 0}},    {{0, 450, 0}, {0, 90, 0}}, {{30, 45, 10}, {30, 45, 10}},
        {{-20, 0, -5}, {340, 0, 355}}, {{0, 360, 0}, {0, 0, 0}},
    };
    engine::Transform& t = scene().CreateObject("T").transform();
    for (const Case& c : cases) {
        t.SetEulerAngles(c.set);
        ExpectNear(t.EulerAngles(), c.read, 1e-2f);
    }
}

TEST_F(TransformTest, LookAtTurnsForwardTowardTheTarget) {
    engine::Transform& t = scene().CreateObject("T").transform();
    t.SetPosition({1, 0, 1});
    // The direction is (0, 0, -5), straight back along z, which is a heading of 180.
    t.LookAt({1, 0, -4});
    ExpectNear(t.Forward(), {0, 0, -1});
    EXPECT_NEAR(t.EulerAngles().y, 180.0f, 1e-2f);
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementOrLocalValues) {
    engine::GameObject& parent = scene().CreateObject("Parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});

    engine::GameObject& keepWorld = scene().CreateObject("KeepWorld");
    keepWorld.transform().SetPosition({1, 2, 3});
    keepWorld.SetParent(&parent, true);
    ExpectNear(keepWorld.transform().Position(), {1, 2, 3});
    // World scale stays 1 under a parent scaled by 2, so the local scale has to become 0.5.
    ExpectNear(keepWorld.transform().LossyScale(), {1, 1, 1});

    engine::GameObject& keepLocal = scene().CreateObject("KeepLocal");
    keepLocal.transform().SetPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by 10 along x,
    // which gives x = 12.
    keepLocal.SetParent(&parent, false);
    ExpectNear(keepLocal.transform().LocalPosition(), {0, 0, 1});
    ExpectNear(keepLocal.transform().Position(), {12, 0, 0});  // scaled and turned by the parent
    ExpectNear(keepLocal.transform().Forward(), {1, 0, 0});
}

TEST_F(TransformTest, ParentCannotBecomeItsOwnDescendant) {
    engine::GameObject& a = scene().CreateObject("A");
    engine::GameObject& b = scene().CreateObject("B", &a);
    // B already hangs under A, so this would close a loop and leave the parent chain without an
    // end. The call changes nothing: both links stay as they were.
    a.SetParent(&b);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
}

TEST_F(TransformTest, CachedWorldPlacementFollowsEveryChangeAboveIt) {
    engine::GameObject& root = scene().CreateObject("Root");
    engine::GameObject& middle = scene().CreateObject("Middle", &root);
    engine::GameObject& leaf = scene().CreateObject("Leaf", &middle);
    engine::GameObject& other = scene().CreateObject("Other");
    other.transform().SetPosition({0, 5, 0});
    leaf.transform().SetLocalPosition({1, 0, 0});
    engine::Transform& t = leaf.transform();
    ExpectNear(t.Position(), {1, 0, 0});  // read once, so the leaf's placement is cached

    root.transform().SetPosition({10, 0, 0});
    ExpectNear(t.Position(), {11, 0, 0});
    // The leaf's offset (1, 0, 0) turns to (0, 0, -1) about the middle object, which stands at x =
    // 10. The root's scale of 2 then doubles that offset.
    middle.transform().SetLocalEulerAngles({0, 90, 0});
    ExpectNear(t.Position(), {10, 0, -1});
    ExpectNear(t.Forward(), {1, 0, 0});
    root.transform().SetLocalScale({2, 2, 2});
    ExpectNear(t.Position(), {10, 0, -2});
    ExpectNear(t.LossyScale(), {2, 2, 2});
    // Local values are kept, so the root's shift and scale drop out while the middle's own turn
    // stays: (0, 5, 0) + (0, 0, -1).
    middle.SetParent(&other, false);
    ExpectNear(t.Position(), {0, 5, -1});
    ExpectNear(t.TransformPoint({1, 0, 0}), {0, 5, -2});
    ExpectNear(t.InverseTransformPoint({0, 5, -2}), {1, 0, 0});
}

TEST_F(TransformTest, WorldVersionMovesOnlyWhenThePlacementMayHaveChanged) {
    engine::GameObject& parent = scene().CreateObject("Parent");
    engine::GameObject& child = scene().CreateObject("Child", &parent);
    engine::GameObject& sibling = scene().CreateObject("Sibling", &parent);
    engine::GameObject& elsewhere = scene().CreateObject("Elsewhere");
    const engine::Transform& t = child.transform();
    std::uint64_t seen = t.WorldVersion();
    // Even a transform that was never moved reports a version other than 0.
    EXPECT_NE(seen, 0u);
    // Each step, and whether the child's version must move.
    const std::vector<std::pair<std::function<void()>, bool>> steps = {
        {[] {}, false},
        {[&] {
             sibling.transform().SetPosition({1, 0, 0});
         },
         false},
        {[&] { t.Position(); }, false},
        {[&] {
             child.transform().SetLocalPosition({0, 1, 0});
         },
         true},
        {[&] {
             parent.transform().SetLocalEulerAngles({0, 45, 0});
         },
         true},
        // Twice without a read in between: still seen as changed.
        {[&] {
             // The first change may already mark the child's cache as stale. The version still has
             // to differ from the last one read after the second.
             parent.transform().SetLocalScale({2, 2, 2});
             parent.transform().SetLocalScale({3, 3, 3});
         },
         true},
        {[&] { child.SetParent(&elsewhere); }, true},
        {[&] {
             // The same kind of change as step 4, but the child left this parent one step earlier,
             // so it must no longer be affected.
             parent.transform().SetPosition({4, 0, 0});
         },
         false},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].first();
        const std::uint64_t now = t.WorldVersion();
        EXPECT_EQ(now != seen, steps[i].second) << "step " << i;
        // Each step is measured against the version just before it, not against the first one.
        seen = now;
    }
}

}  // namespace
