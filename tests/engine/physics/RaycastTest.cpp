/*
 * Checks that rays cast into the physics world hit the right collider at the right distance. Tests
 * place objects with colliders, cast single rays, batches or rays from a screen point, and compare
 * the name of the object hit and the distance to its surface. Most cast straight after a change
 * with no frame stepped, because a query has to see the scene as it is at that moment. Expected
 * distances follow from the geometry: a unit box centred at z = 5 has its near face at 4.5.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Camera.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class RaycastTest : public testing_support::SceneFixture {
  protected:
    engine::PhysicsWorld& physics() { return scene().Service<engine::PhysicsWorld>(); }

    // The collider keeps its default size, a cube with sides of 1 around the object's position, so
    // its faces lie 0.5 from the centre.
    engine::GameObject& Box(const std::string& name, const Vec3& position,
                            const std::string& layer = "Default") {
        engine::GameObject& object = scene().CreateObject(name);
        object.transform().SetPosition(position);
        object.SetLayer(engine::Layers::NameToLayer(layer));
        object.AddComponent<engine::BoxCollider>();
        return object;
    }

    // A miss gives an empty string, so a test can expect a miss by comparing with "". A hit whose
    // object no longer exists gives the same.
    std::string HitName(const std::optional<engine::RaycastHit>& hit) {
        return hit && hit->gameObject ? hit->gameObject->Name() : "";
    }
};

TEST_F(RaycastTest, LayerMaskChoosesWhichCollidersTheRaySees) {
    Box("Monster", {0, 0, 5}, "Monster");
    Box("Floor", {0, 0, 10}, "Floor");
    const Vec3 origin(0, 0, 0);
    const Vec3 forward(0, 0, 1);

    const auto nearest = physics().Raycast(origin, forward);
    EXPECT_EQ(HitName(nearest), "Monster");
    ASSERT_TRUE(nearest);
    EXPECT_NEAR(nearest->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(nearest->point.z, 4.5f, 1e-3f);
    // The normal points out of the face that was hit, back toward the ray's origin.
    EXPECT_NEAR(nearest->normal.z, -1.0f, 1e-3f);

    // The mask leaves out the nearer box, so the ray passes through it and reaches the floor.
    const auto floor = physics().Raycast(origin, forward, engine::PhysicsWorld::kUnlimited,
                                         engine::Layers::GetMask({"Floor"}));
    EXPECT_EQ(HitName(floor), "Floor");
    EXPECT_EQ(HitName(physics().Raycast(origin, forward, engine::PhysicsWorld::kUnlimited,
                                        engine::Layers::GetMask({"Point"}))),
              "");
    // With both layers in the mask the nearest hit wins, whatever order the names are given in.
    EXPECT_EQ(HitName(physics().Raycast(origin, forward, engine::PhysicsWorld::kUnlimited,
                                        engine::Layers::GetMask({"Floor", "Monster"}))),
              "Monster");
    // A layer given after the collider was added counts at once.
    scene().FindObject("Floor")->SetLayer(engine::Layers::NameToLayer("Point"));
    EXPECT_EQ(HitName(physics().Raycast(origin, forward, engine::PhysicsWorld::kUnlimited,
                                        engine::Layers::GetMask({"Point"}))),
              "Floor");
}

TEST_F(RaycastTest, LengthLimitAndDirection) {
    Box("Target", {0, 0, 5});
    // The near face is at 4.5, so a ray of 4.4 falls just short and one of 4.6 reaches it.
    EXPECT_EQ(HitName(physics().Raycast({0, 0, 0}, {0, 0, 1}, 4.4f)), "");
    EXPECT_EQ(HitName(physics().Raycast({0, 0, 0}, {0, 0, 1}, 4.6f)), "Target");
    EXPECT_EQ(HitName(physics().Raycast({0, 0, 0}, {0, 0, 5})), "Target");  // not unit length
    EXPECT_EQ(HitName(physics().Raycast({0, 0, 0}, {0, 0, -1})), "");
    // A direction of zero length and a negative ray length both count as a miss, not an error.
    EXPECT_EQ(HitName(physics().Raycast({0, 0, 0}, {0, 0, 0})), "");
    EXPECT_EQ(HitName(physics().Raycast({0, 0, 0}, {0, 0, 1}, -1.0f)), "");
    // Far away, still within an unlimited ray.
    Box("Far", {0, 0, -5000});
    EXPECT_EQ(HitName(physics().Raycast({0, 0, 0}, {0, 0, -1})), "Far");
}

TEST_F(RaycastTest, SeesCollidersWhereTheirObjectsAreNowAndOnlyLiveOnes) {
    engine::GameObject& target = Box("Target", {0, 0, 5});
    target.transform().SetPosition({3, 0, 5});  // moved since it was added, no step between
    EXPECT_EQ(HitName(physics().Raycast({3, 0, 0}, {0, 0, 1})), "Target");
    // The place where the collider was first added has to be empty now.
    EXPECT_EQ(HitName(physics().Raycast({0, 0, 0}, {0, 0, 1})), "");

    target.SetActive(false);
    EXPECT_EQ(HitName(physics().Raycast({3, 0, 0}, {0, 0, 1})), "");
    target.SetActive(true);
    target.GetComponent<engine::BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(HitName(physics().Raycast({3, 0, 0}, {0, 0, 1})), "");
    target.GetComponent<engine::BoxCollider>()->SetEnabled(true);
    EXPECT_EQ(HitName(physics().Raycast({3, 0, 0}, {0, 0, 1})), "Target");

    // Destroy waits for the end of the frame, so a frame is stepped before the ray is cast. The
    // target reference must not be used after that.
    scene().Destroy(target);
    StepFrames(1);
    EXPECT_EQ(HitName(physics().Raycast({3, 0, 0}, {0, 0, 1})), "");
}

TEST_F(RaycastTest, EveryChangeBetweenTwoRaysIsSeenWithoutAStep) {
    engine::GameObject& holder = scene().CreateObject("Holder");
    engine::GameObject& target = Box("Target", {0, 0, 5});
    // The holder still stands at the origin with no scaling, so the target's local and world
    // placement are the same.
    target.SetParent(&holder);
    auto& box = *target.GetComponent<engine::BoxCollider>();
    // A miss gives -1, which no real hit can return, so one number covers both outcomes.
    const auto distance = [&](const Vec3& origin) {
        const auto hit = physics().Raycast(origin, {0, 0, 1});
        return hit ? hit->distance : -1.0f;
    };
    ASSERT_NEAR(distance({0, 0, 0}), 4.5f, 1e-3f);
    const auto ignoringTriggers = [&] {
        return HitName(physics().Raycast({0, 0, 0}, {0, 0, 1}, engine::PhysicsWorld::kUnlimited,
                                         engine::Layers::kEverything,
                                         engine::QueryTriggers::Ignore));
    };

    // The changes from here on build on one another, so their order matters. The box centre moves
    // from z = 5 to 7, and its near face to 6.5.
    holder.transform().SetPosition({0, 0, 2});  // the parent moves
    EXPECT_NEAR(distance({0, 0, 0}), 6.5f, 1e-3f);
    // The parent's scale stretches the child's offset as well as its size: the centre lies at 2 +
    // 5 * 2 = 12 and the half depth is 1, so the face is at 11.
    holder.transform().SetLocalScale({1, 1, 2});  // the parent's scale stretches the box
    EXPECT_NEAR(distance({0, 0, 0}), 11.0f, 1e-3f);
    // Passing false keeps the local position (0, 0, 5) and drops the parent's move and scale,
    // which brings the face back to 4.5.
    target.SetParent(nullptr, false);  // back at the top, its local placement is its world one
    EXPECT_NEAR(distance({0, 0, 0}), 4.5f, 1e-3f);
    // A depth of 3 reaches 1.5 to each side of z = 5, so the face is at 3.5.
    box.SetSize({1, 1, 3});
    EXPECT_NEAR(distance({0, 0, 0}), 3.5f, 1e-3f);
    // The offset moves the box centre to z = 6 while the depth stays 3, so the face is at 6 - 1.5
    // = 4.5.
    box.SetCenter({0, 0, 1});
    EXPECT_NEAR(distance({0, 0, 0}), 4.5f, 1e-3f);
    box.SetIsTrigger(true);
    EXPECT_EQ(ignoringTriggers(), "");
    box.SetIsTrigger(false);
    EXPECT_EQ(ignoringTriggers(), "Target");
    target.transform().SetLocalPosition({4, 0, 5});
    EXPECT_EQ(distance({0, 0, 0}), -1.0f);
    EXPECT_NEAR(distance({4, 0, 0}), 4.5f, 1e-3f);
}

TEST_F(RaycastTest, ABatchAnswersEachRayAsASingleCastDoes) {
    Box("Near", {0, 0, 5}, "Monster");
    Box("Far", {0, 0, 10}, "Floor");
    engine::GameObject& side = Box("Side", {3, 0, 5});
    side.transform().SetPosition({3, 0, 7});  // moved just before the batch
    // The queries cover a plain ray, a mask that skips the nearer box, a direction that is not
    // unit length, a ray of 4 that ends before the face at 4.5, and a zero direction.
    const std::vector<engine::RaycastQuery> queries = {
        {{0, 0, 0}, {0, 0, 1}},
        {{0, 0, 0},
         {0, 0, 1},
         engine::PhysicsWorld::kUnlimited,
         engine::Layers::GetMask({"Floor"})},
        {{3, 0, 0}, {0, 0, 2}},
        {{0, 0, 0}, {0, 0, 1}, 4.0f},
        {{0, 0, 0}, {0, 0, 0}},
    };
    std::vector<std::optional<engine::RaycastHit>> hits;
    physics().RaycastBatch(queries, hits);
    // Results match queries by index, and misses keep their place as empty entries. The loop below
    // relies on this.
    ASSERT_EQ(hits.size(), queries.size());
    const char* expected[] = {"Near", "Far", "Side", "", ""};
    for (std::size_t i = 0; i < queries.size(); ++i) {
        EXPECT_EQ(HitName(hits[i]), expected[i]) << "ray " << i;
        const auto single = physics().Raycast(queries[i]);
        // Stops the test if only one of the two hit, since the comparisons below read both
        // results.
        ASSERT_EQ(single.has_value(), hits[i].has_value()) << "ray " << i;
        if (single) {
            // Compared exactly, without a tolerance: both ways of casting must give identical
            // numbers.
            EXPECT_EQ(single->distance, hits[i]->distance) << "ray " << i;
            EXPECT_EQ(single->point, hits[i]->point) << "ray " << i;
        }
    }
}

TEST_F(RaycastTest, TriggersAreSeenUnlessAskedToBeIgnored) {
    engine::GameObject& zone = scene().CreateObject("Zone");
    zone.transform().SetPosition({0, 0, 5});
    // The ray starts outside this sphere and would meet it at z = 4, well before the wall.
    zone.AddComponent<engine::SphereCollider>(1.0f).SetIsTrigger(true);
    Box("Wall", {0, 0, 10});
    EXPECT_EQ(HitName(physics().Raycast({0, 0, 0}, {0, 0, 1})), "Zone");
    EXPECT_EQ(
        HitName(physics().Raycast({0, 0, 0}, {0, 0, 1}, engine::PhysicsWorld::kUnlimited,
                                  engine::Layers::kEverything, engine::QueryTriggers::Ignore)),
        "Wall");
}

// One row of the shape table: how to add the collider, the object's scale, and the distance at
// which a ray should meet it.
struct ShapeCase {
    const char* name;
    std::function<void(engine::GameObject&)> add;
    Vec3 scale;
    float expectedDistance;  ///< Along +z from z = 0, the object standing at z = 10.
};

TEST_F(RaycastTest, ShapesAreHitWhereTheirScaledVolumesAre) {
    // Each distance is 10 minus the scaled half depth. The sized box gives 10 - 3 * 2 / 2 = 7. A
    // sphere takes its largest scale, so radius 1 scaled by 3 also gives 7. The offset sphere has
    // its centre at z = 8 and its surface at 7. The lambdas need the template keyword because the
    // type of o is deduced.
    const ShapeCase cases[] = {
        {"unit box",
         [](auto& o) { o.template AddComponent<engine::BoxCollider>(); },
         {1, 1, 1},
         9.5f},
        {"scaled box",
         [](auto& o) { o.template AddComponent<engine::BoxCollider>(); },
         {1, 1, 4},
         8.0f},
        {"sized box",
         [](auto& o) { o.template AddComponent<engine::BoxCollider>(Vec3(1, 1, 3)); },
         {1, 1, 2},
         7.0f},
        {"sphere",
         [](auto& o) { o.template AddComponent<engine::SphereCollider>(2.0f); },
         {1, 1, 1},
         8.0f},
        {"sphere scaled by its largest axis",
         [](auto& o) { o.template AddComponent<engine::SphereCollider>(1.0f); },
         {3, 1, 1},
         7.0f},
        {"sphere with a centre offset",
         [](auto& o) { o.template AddComponent<engine::SphereCollider>(1.0f, Vec3(0, 0, -2)); },
         {1, 1, 1},
         7.0f},
        {"capsule along z",
         [](auto& o) {
             // The height of 4 includes the round ends, so along z the capsule reaches 2 from its
             // centre and is met at 8.
             auto& capsule = o.template AddComponent<engine::CapsuleCollider>(0.5f, 4.0f);
             capsule.SetDirection(engine::CapsuleCollider::Direction::Z);
         },
         {1, 1, 1},
         8.0f},
        {"upright capsule",
         [](auto& o) { o.template AddComponent<engine::CapsuleCollider>(); },
         {1, 1, 1},
         9.5f},
    };
    // A wide backstop behind every shape: a ray that passes a shape, or starts inside it, reports
    // the wall instead of nothing.
    Box("Wall", {0, 0, 30}).transform().SetLocalScale({20, 20, 1});
    for (const ShapeCase& shape : cases) {
        engine::GameObject& object = scene().CreateObject(shape.name);
        object.transform().SetPosition({0, 0, 10});
        object.transform().SetLocalScale(shape.scale);
        shape.add(object);
        const auto hit = physics().Raycast({0, 0, 0}, {0, 0, 1});
        ASSERT_TRUE(hit) << shape.name;
        EXPECT_NEAR(hit->distance, shape.expectedDistance, 0.01f) << shape.name;
        EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f) << shape.name;
        // Grazing the volume's side just inside it still meets it.
        const float inside = 0.48f * std::min({shape.scale.x, shape.scale.y, shape.scale.z});
        // The smallest scale is 1 in every case, so the ray runs 0.48 off the axis, just within
        // the narrowest shapes' half width of 0.5.
        EXPECT_EQ(HitName(physics().Raycast({inside, 0, 0}, {0, 0, 1})), shape.name);
        // A ray starting inside the volume does not see it, only what lies beyond.
        EXPECT_EQ(HitName(physics().Raycast({0, 0, 10}, {0, 0, 1})), "Wall") << shape.name;
        // Removed at once because the next shape stands in the same place and no frame is stepped
        // in this loop.
        scene().DestroyImmediate(object);
    }
}

TEST_F(RaycastTest, RayThroughTheScreenPointOfABoxHitsThatBox) {
    engine::GameObject& cameraObject = scene().CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0, 12, -10});
    cameraObject.transform().LookAt({0, 0, 0});
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    // The screen cast is given no camera, so the scene needs a main one for it to use.
    camera.SetMain(true);

    engine::GameObject& target = Box("Target", {3, 0, 2}, "Monster");
    Box("Other", {-3, 0, 2}, "Monster");
    // Projects the box centre to the screen and casts back through that point, so the two
    // conversions must agree. Vec2 keeps only x and y of the result.
    const Vec3 screen = camera.WorldToScreenPoint(target.transform().Position());
    const auto hit = physics().RaycastFromScreen(Vec2(screen), engine::PhysicsWorld::kUnlimited,
                                                 engine::Layers::GetMask({"Monster"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.Get(), &target);
    EXPECT_EQ(hit->collider.Get(), target.GetComponent<engine::BoxCollider>());
    // A corner of a unit cube is about 0.87 from its centre, so 0.9 allows any point on the box's
    // surface.
    EXPECT_LT(glm::length(hit->point - target.transform().Position()), 0.9f);

    // Just beside the box the ray misses it.
    const Vec3 beside = camera.WorldToScreenPoint({5, 0, 2});
    // The box spans x from 2.5 to 3.5, so a ray aimed at x = 5 passes it by. No mask is given, so
    // a hit on any layer would fail the check.
    EXPECT_FALSE(physics().RaycastFromScreen(Vec2(beside)));
}

// Without a camera the result is empty, even though the scene holds a box that could be hit.
TEST_F(RaycastTest, NoCameraNoScreenRay) {
    Box("Target", {0, 0, 0});
    EXPECT_FALSE(physics().RaycastFromScreen({270, 480}));
}

}  // namespace
