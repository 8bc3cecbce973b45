/*
 * Checks who can pick up a coin, how often, and what it pays. A coin stands at x = 4 and visitors
 * wait at x = -4; a test moves a visitor onto the coin, steps time and reads the totals that
 * Listen gathers from the reward channel. Listen has to come before the pickup, and MakeCoin
 * before visual or particle is read.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "fight/Pickups/Coin.h"
#include "frame/reward/RewardFlyingEvent.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Vec3;

class CoinTest : public testing_support::SceneFixture {
  protected:
    // The parameter hides the fixture's member of the same name, so passing null really builds a
    // coin with no channel. The visual and particle pointers are kept for the tests and refer to
    // the coin made last.
    FightSystem::Coin& MakeCoin(std::shared_ptr<const GameFrame::RewardFlyingEvent> channel) {
        engine::GameObject& object = scene().CreateObject("Coin");
        object.transform().SetPosition({4, 0, 0});
        auto& trigger = object.AddComponent<engine::SphereCollider>(0.5f);
        trigger.SetIsTrigger(true);
        visual = &scene().CreateObject("Visual", &object);
        particle =
            &scene().CreateObject("Particle", &object).AddComponent<engine::ParticleSystem>();
        FightSystem::Coin::Authoring authoring;
        authoring.pickup.collider = &trigger;
        authoring.pickup.visual = visual;
        authoring.pickup.scaleTime = 0.3f;
        authoring.pickup.value = 15;
        authoring.particle = particle;
        authoring.rewardFlyingEvent = std::move(channel);
        return object.AddComponent<FightSystem::Coin>(authoring);
    }
    // Built away from the coin, so moving it there later is a true entry. Tag and trigger flag are
    // the two things the tests vary.
    engine::GameObject& Visitor(const std::string& name, const std::string& tag, bool trigger) {
        engine::GameObject& object = scene().CreateObject(name);
        object.SetTag(tag);
        object.transform().SetPosition({-4, 0, 0});
        object.AddComponent<engine::BoxCollider>().SetIsTrigger(trigger);
        return object;
    }
    // Checks each raise as it comes: the place must be the coin's own position, marked as a world
    // position. The totals separate one payment from several.
    void Listen() {
        channel.OnRewardFlying.Add(static_cast<const void*>(this), "Count",
                                   [this](const Vec3& at, std::int32_t amount, bool world) {
                                       ++raises;
                                       paid += amount;
                                       EXPECT_TRUE(world);
                                       EXPECT_EQ(at, Vec3(4, 0, 0));
                                   });
    }

    std::shared_ptr<GameFrame::RewardFlyingEvent> channelAsset =
        std::make_shared<GameFrame::RewardFlyingEvent>();
    // Bound to the object made just above, so it has to stay declared after channelAsset.
    GameFrame::RewardFlyingEvent& channel = *channelAsset;
    engine::GameObject* visual = nullptr;
    engine::ParticleSystem* particle = nullptr;
    int raises = 0;
    int paid = 0;
};

// The enemy has a solid collider but the wrong tag, and the vision object has another tag and a
// trigger collider. Both stay on the coin while the player comes, so they must not block the
// pickup either.
TEST_F(CoinTest, OnlyThePlayerTakesItAndOnlyOnceHoweverLongItStays) {
    Listen();
    MakeCoin(channelAsset);
    engine::GameObject& enemy = Visitor("Enemy", "Untagged", false);
    engine::GameObject& vision = Visitor("Vision", "Character", true);
    engine::GameObject& player = Visitor("Player", "Player", false);
    StepFrames(2);
    for (engine::GameObject* other : {&enemy, &vision}) {
        other->transform().SetPosition({4, 0, 0});
        // Longer than the scale time of 0.3 s, so a wrong pickup would already show in the
        // visual's size.
        StepSeconds(0.5f);
    }
    EXPECT_EQ(raises, 0);
    EXPECT_EQ(visual->transform().LocalScale(), Vec3(1));

    player.transform().SetPosition({4, 0, 0});
    StepSeconds(1.0f);
    // Leaving and coming back makes a second entry; the coin must still have paid 15 and not 30,
    // and played its effect once.
    player.transform().SetPosition({-4, 0, 0});
    StepFrames(3);
    player.transform().SetPosition({4, 0, 0});
    StepSeconds(0.5f);
    EXPECT_EQ(raises, 1);
    EXPECT_EQ(paid, 15);
    EXPECT_EQ(particle->PlayCount(), 1);
    EXPECT_NEAR(visual->transform().LocalScale().x, 0.0f, 1e-5f);
    EXPECT_TRUE(visual->ActiveSelf());  // the pickup stays, shrunk to nothing
}

// Listen is attached to the fixture's channel, which this coin was not given, so the count must
// stay at 0 while the shrinking runs to its end.
TEST_F(CoinTest, WithoutAChannelItStillShrinksAndGivesNothing) {
    Listen();
    MakeCoin(nullptr);
    engine::GameObject& player = Visitor("Player", "Player", false);
    StepFrames(2);
    player.transform().SetPosition({4, 0, 0});
    StepSeconds(0.5f);
    EXPECT_EQ(raises, 0);
    EXPECT_NEAR(visual->transform().LocalScale().x, 0.0f, 1e-5f);
}

}  // namespace
