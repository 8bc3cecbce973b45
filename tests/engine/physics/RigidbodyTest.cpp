/*
 * Checks how rigid bodies move and collide: dynamic ones are stopped or pushed, kinematic ones
 * pass through, and moves asked for take effect at a physics step. Most tests place a capsule body
 * in front of a box wall, let a StepMover drive it along x, step the scene for some seconds and
 * compare where it ended. Expected stops follow from the geometry: the wall's centre, less half
 * its thickness of 1, less the capsule's radius of 0.5. The tolerance of 0.12 leaves room for
 * slight overlap or a gap at the contact.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Layers.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Quat;
using engine::Vec3;

/// Moves its rigid body by a fixed velocity on every physics step, as the game's movers do.
class StepMover : public engine::Component {
  public:
    explicit StepMover(Vec3 velocity) : velocity_(velocity) {}
    void FixedUpdate() override {
        // The object must hold a Rigidbody by the time a physics step runs.
        auto* body = gameObject().GetComponent<engine::Rigidbody>();
        // Aims from where the body really is, not from a running total. A body held by a wall
        // therefore asks for the same short move again each step, and its target does not run
        // ahead behind the wall.
        body->MovePosition(body->Position() + velocity_ * Time().DeltaTime());
    }
    Vec3 velocity_;
};

class RigidbodyTest : public testing_support::SceneFixture {
  protected:
    engine::GameObject& Wall(const Vec3& position) {
        engine::GameObject& wall = scene().CreateObject("Wall");
        wall.transform().SetPosition(position);
        // Centred on its position, the wall reaches 0.5 along x, 2 up and down and 5 to each side
        // along z. Bodies at z = -2 and z = 2 both face it.
        wall.transform().SetLocalScale({1, 4, 10});
        wall.AddComponent<engine::BoxCollider>();
        return wall;
    }
    engine::Rigidbody& Body(const std::string& name, const Vec3& position, bool kinematic) {
        engine::GameObject& object = scene().CreateObject(name);
        object.transform().SetPosition(position);
        object.AddComponent<engine::CapsuleCollider>(0.5f, 2.0f);
        engine::Rigidbody& body = object.AddComponent<engine::Rigidbody>();
        body.SetIsKinematic(kinematic);
        return body;
    }
};

TEST_F(RigidbodyTest, DynamicBodyIsStoppedByAWallAndAKinematicOneGoesThrough) {
    Wall({5, 0, 0});  // its near face is at x = 4.5
    engine::Rigidbody& dynamic = Body("Dynamic", {0, 0, -2}, false);
    engine::Rigidbody& kinematic = Body("Kinematic", {0, 0, 2}, true);
    // Both bodies get the same mover and speed, so only the kinematic flag can explain the
    // different results.
    dynamic.gameObject().AddComponent<StepMover>(Vec3(5, 0, 0));
    kinematic.gameObject().AddComponent<StepMover>(Vec3(5, 0, 0));
    StepSeconds(0.5f);
    EXPECT_GT(dynamic.Position().x, 2.0f);  // free to move before the wall

    StepSeconds(2.5f);
    const float stopAt = 4.5f - 0.5f;  // the capsule's radius before the wall's face
    EXPECT_NEAR(dynamic.Position().x, stopAt, 0.12f);
    EXPECT_NEAR(dynamic.Position().z, -2.0f, 0.05f);  // pushed straight back, not sideways
    // Three seconds at speed 5 come to about 15, well past the wall.
    EXPECT_GT(kinematic.Position().x, 10.0f);

    // Switched to kinematic it is no longer held.
    dynamic.SetIsKinematic(true);
    StepSeconds(1.0f);
    EXPECT_GT(dynamic.Position().x, 6.0f);
}

TEST_F(RigidbodyTest, HundredsOfBodiesAgainstTheirWallsAreAllStopped) {
    // More touching pairs at once than the world keeps contacts ready for.
    constexpr int kBodies = 600;
    std::vector<engine::Rigidbody*> bodies;
    for (int i = 0; i < kBodies; ++i) {
        // Twenty lanes per level, 12 apart for walls 10 wide, and levels 5 apart for walls 4 high,
        // so neighbours do not touch. Body 45 starts at y = 10, z = 60 (45 / 20 = 2, 45 % 20 = 5).
        const Vec3 start(0, static_cast<float>(i / 20) * 5.0f, static_cast<float>(i % 20) * 12.0f);
        Wall(start + Vec3(5, 0, 0));
        bodies.push_back(&Body("Body" + std::to_string(i), start, false));
        bodies.back()->gameObject().AddComponent<StepMover>(Vec3(5, 0, 0));
    }
    StepSeconds(3.0f);
    int stopped = 0;
    for (const engine::Rigidbody* body : bodies) {
        // Each wall stands 5 ahead of its own body, so every stop lies at x = 5 - 0.5 - 0.5 = 4.
        stopped += std::abs(body->Position().x - 4.0f) < 0.12f ? 1 : 0;
    }
    EXPECT_EQ(stopped, kBodies);
}

TEST_F(RigidbodyTest, KinematicPusherPushesDynamicBodiesButNotKinematicOnes) {
    engine::GameObject& pusher = scene().CreateObject("Pusher");
    pusher.transform().SetLocalScale({1, 2, 8});
    pusher.AddComponent<engine::BoxCollider>();
    pusher.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    // The pusher's face starts at x = 0.5 and meets the bodies, whose near side is at 1.5, after
    // one unit. After two seconds the face is near 6.5.
    pusher.AddComponent<StepMover>(Vec3(3, 0, 0));
    engine::Rigidbody& dynamic = Body("Dynamic", {2, 0, -2}, false);
    engine::Rigidbody& kinematic = Body("Kinematic", {2, 0, 2}, true);
    StepSeconds(2.0f);

    const float pusherFace = pusher.transform().Position().x + 0.5f;
    EXPECT_GT(pusherFace, 5.0f);
    // A body resting against the face would have its centre 0.5 ahead; 0.3 allows for some
    // overlap.
    EXPECT_GT(dynamic.Position().x, pusherFace + 0.3f);  // ahead of the pusher, not inside it
    EXPECT_FLOAT_EQ(kinematic.Position().x, 2.0f);
    EXPECT_FLOAT_EQ(kinematic.Position().z, 2.0f);
}

TEST_F(RigidbodyTest, MovesArriveAtTheNextPhysicsStep) {
    for (bool kinematic : {true, false}) {
        engine::Rigidbody& body = Body("Body", {0, 0, 0}, kinematic);
        StepSeconds(0.1f);
        const Quat turned = engine::math::FromEuler({0, 90, 0});
        body.MovePosition({0.2f, 0, 0.1f});
        body.MoveRotation(turned);
        // Not before the step.
        EXPECT_FLOAT_EQ(body.Position().x, 0.0f);
        int steps = 0;
        const int stepHook =
            scene().AddFrameHook(engine::FrameStep::PhysicsWorld, [&] { ++steps; });
        // A frame of 1/60 s may hold no physics step, so frames are stepped until the hook has
        // counted one.
        while (steps == 0) {
            StepFrames(1);
        }
        // The hook refers to a counter that ends with this pass of the loop, so it must be gone
        // before the next pass.
        scene().RemoveFrameHook(stepHook);
        EXPECT_NEAR(body.Position().x, 0.2f, 1e-4f) << "kinematic " << kinematic;
        EXPECT_NEAR(body.Position().z, 0.1f, 1e-4f) << "kinematic " << kinematic;
        // A quaternion and its negative describe the same rotation, so a dot product of -1 is as
        // good as 1.
        EXPECT_NEAR(std::abs(glm::dot(body.Rotation(), turned)), 1.0f, 1e-5f);
        // Nothing drifts afterwards.
        StepSeconds(0.5f);
        // A dynamic body may be carried to its target by a velocity; any of it left over would
        // show here as drift.
        EXPECT_NEAR(body.Position().x, 0.2f, 1e-4f);
        // Removed at once, or the second pass would create its body on top of this one.
        scene().DestroyImmediate(body.gameObject());
    }
}

TEST_F(RigidbodyTest, LayersThatDoNotMeetNeitherBlockNorReport) {
    const int monster = engine::Layers::NameToLayer("Monster");
    const int character = engine::Layers::NameToLayer("Character");
    engine::PhysicsWorld& physics = scene().Service<engine::PhysicsWorld>();
    physics.IgnoreLayerCollision(monster, character);
    // Asked with the layers swapped: the setting belongs to the pair, whatever the order. The line
    // below shows that a layer paired with itself is untouched.
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(character, monster));
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(character, character));

    engine::GameObject& wall = Wall({5, 0, 0});
    wall.SetLayer(monster);
    engine::Rigidbody& body = Body("Body", {0, 0, 0}, false);
    body.gameObject().SetLayer(character);
    body.gameObject().AddComponent<StepMover>(Vec3(5, 0, 0));
    StepSeconds(2.0f);
    EXPECT_GT(body.Position().x, 8.0f);  // straight through

    physics.IgnoreLayerCollision(monster, character, false);
    // The mover is still attached, so the body sets off again from the start, and the restored
    // pair must now stop it at the wall.
    body.transform().SetPosition({0, 0, 0});
    StepSeconds(2.0f);
    EXPECT_NEAR(body.Position().x, 4.0f, 0.12f);
}

TEST_F(RigidbodyTest, PlacingTheObjectDirectlyPlacesTheBody) {
    engine::Rigidbody& body = Body("Body", {0, 0, 0}, false);
    StepSeconds(0.1f);
    body.transform().SetPosition({20, 0, 0});
    StepSeconds(0.1f);
    EXPECT_NEAR(body.Position().x, 20.0f, 1e-4f);
    // The body really is there: a wall next to it stops it.
    Wall({22, 0, 0});
    body.gameObject().AddComponent<StepMover>(Vec3(5, 0, 0));
    StepSeconds(2.0f);
    // The wall's near face is at 21.5, less the radius. A body left behind at the origin would
    // reach only about x = 10 in this time.
    EXPECT_NEAR(body.Position().x, 21.0f, 0.12f);
}

TEST_F(RigidbodyTest, ChildTriggerOfABodyMovesWithItAndIgnoresItsOwnBody) {
    engine::Rigidbody& body = Body("Body", {0, 0, 0}, false);
    engine::GameObject& vision = scene().CreateObject("Vision", &body.gameObject());
    // The sphere surrounds the body's own capsule from the start, so a trigger that counted its
    // own body would report an enter in the first 0.2 s.
    vision.AddComponent<engine::SphereCollider>(3.0f).SetIsTrigger(true);
    int enters = 0;
    class Counter : public engine::Component {
      public:
        explicit Counter(int& enters) : enters_(enters) {}
        void OnTriggerEnter(engine::Collider&) override { ++enters_; }
        int& enters_;
    };
    vision.AddComponent<Counter>(enters);
    engine::GameObject& post = scene().CreateObject("Post");
    post.transform().SetPosition({10, 0, 0});
    post.AddComponent<engine::BoxCollider>();
    StepSeconds(0.2f);
    EXPECT_EQ(enters, 0);
    body.gameObject().AddComponent<StepMover>(Vec3(5, 0, 0));
    // The post's near face is at 9.5, and 9.5 - 3 = 6.5 is reached after 1.3 s. At 1.4 s the
    // capsule itself is still well short of the post, and the overlap must have been reported
    // once, not on each step.
    StepSeconds(1.4f);  // the sphere reaches the post at about x = 6.5
    EXPECT_EQ(enters, 1);
}

}  // namespace
