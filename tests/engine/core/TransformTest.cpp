#include <gtest/gtest.h>

#include "tests/support/SceneFixture.h"

namespace {

using engine::Vec3;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public testing_support::SceneFixture {};

TEST_F(TransformTest, HeadingZeroLooksAlongZAndNinetyAlongX) {
    engine::Transform& t = scene().CreateObject("T").transform();
    ExpectNear(t.Forward(), {0, 0, 1});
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
    const Case cases[] = {
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 450, 0}, {0, 90, 0}},
        {{30, 45, 10}, {30, 45, 10}},
        {{-20, 0, -5}, {340, 0, 355}},
        {{0, 360, 0}, {0, 0, 0}},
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
    ExpectNear(keepWorld.transform().LossyScale(), {1, 1, 1});

    engine::GameObject& keepLocal = scene().CreateObject("KeepLocal");
    keepLocal.transform().SetPosition({0, 0, 1});
    keepLocal.SetParent(&parent, false);
    ExpectNear(keepLocal.transform().LocalPosition(), {0, 0, 1});
    ExpectNear(keepLocal.transform().Position(), {12, 0, 0});  // scaled and turned by the parent
    ExpectNear(keepLocal.transform().Forward(), {1, 0, 0});
}

TEST_F(TransformTest, ParentCannotBecomeItsOwnDescendant) {
    engine::GameObject& a = scene().CreateObject("A");
    engine::GameObject& b = scene().CreateObject("B", &a);
    a.SetParent(&b);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
}

}  // namespace
