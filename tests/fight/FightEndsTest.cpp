/*
 * Plays seeded fights between two random armies among obstacles and checks that each ends with
 * exactly one character alive. The fixture prepares one template per attack kind and level, and
 * the test draws positions and armies from the global generator after seeding it. Each round
 * rebuilds the scene first, since characters and floor belong to the scene they were made in.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "fight/Characters/Character.h"
#include "fight/Monsters/MonstersController.h"
#include "tests/fight/FightFixture.h"

namespace {

using FightSystem::Characters::Character;
using MergeSystem::MonsterAttackType;

/// Health and damage grow by the same factor per level, as in the catalogue.
constexpr float kGrowth = 2.2f;
// Levels run from 0 to 9. The top one multiplies by 2.2^9, about 1207, giving roughly 24145 health
// and 6036 damage; the ratio of health to damage stays 4 at every level.
constexpr int kLevels = 10;
constexpr int kMaxArmy = 12;
constexpr int kFights = 40;
constexpr float kLongestFight = 300.0f;  ///< [s of game time]

class FightEndsTest : public fight_testing::FightFixture {
  protected:
    FightEndsTest() {
        for (MonsterAttackType kind : {MonsterAttackType::Ranged, MonsterAttackType::Melee}) {
            for (int level = 0; level < kLevels; ++level) {
                const float growth = std::pow(kGrowth, static_cast<float>(level));
                templates_.push_back(
                    MonsterTemplate(kind, 20 * growth, 5 * growth, "L" + std::to_string(level)));
            }
        }
    }

    std::vector<engine::TemplatePtr> RandomArmy(engine::Random& random) {
        std::vector<engine::TemplatePtr> army;
        // The upper bound is exclusive, as the index draw below relies on, so an army has 0 to 12
        // monsters and may be empty.
        const int size = random.Range(0, kMaxArmy + 1);
        for (int i = 0; i < size; ++i) {
            army.push_back(templates_[static_cast<std::size_t>(
                random.Range(0, static_cast<int>(templates_.size())))]);
        }
        return army;
    }

    static engine::Vec3 RandomPoint(engine::Random& random, float radius) {
        const engine::Vec2 disc = random.InsideUnitCircle();
        // The disc's y becomes world z, which keeps the point on the ground plane.
        return engine::Vec3(disc.x * radius, 0, disc.y * radius);
    }

    std::vector<engine::TemplatePtr> templates_;
};

TEST_F(FightEndsTest, EverySeededFightOfRandomArmiesOnAnArenaWithObstaclesEndsWithOneWinner) {
    const std::vector<engine::Vec3> obstacles = {{-6, 0, -4}, {5, 0, 3},  {0, 0, 8},
                                                 {-3, 0, 5},  {8, 0, -7}, {2, 0, -2}};
    for (int fight = 0; fight < kFights; ++fight) {
        SCOPED_TRACE("fight " + std::to_string(fight));
        Restart();
        // The old arena pointer belongs to the previous scene and must be replaced before
        // MakeCharacter uses it as a parent.
        arena = &scene().CreateObject("Arena");
        engine::Random& random = engine::Random::Global();
        // Each fight has its own seed, so the number in a failure's trace is enough to replay its
        // draws.
        random.Seed(static_cast<std::uint32_t>(1000 + fight));
        BuildFloor(obstacles);
        const engine::Vec3 first = RandomPoint(random, 12);
        // The characters stand at least half a unit closer than two vision radii, so their vision
        // spheres overlap from the start and the fight can begin without anyone walking.
        const engine::Vec3 second = first + RandomPoint(random, 2 * kVisionRadius - 0.5f);
        Character& a = MakeCharacter("A", first);
        Character& b = MakeCharacter("B", second);
        a.SetupMonsters(RandomArmy(random));
        b.SetupMonsters(RandomArmy(random));

        // Stops when no fight is active and someone has died; both are needed, since no fight is
        // active before the first contact either. The cap is 300 * 60 = 18000 frames.
        for (int frame = 0; frame < static_cast<int>(kLongestFight * 60) &&
                            !(fightEvent.ActiveFights() == 0 && (!a.IsAlife() || !b.IsAlife()));
             ++frame) {
            StepFrames(1);
        }
        // Fails both when the two survive to the time limit and when both die.
        EXPECT_NE(a.IsAlife(), b.IsAlife()) << "one winner, one loser";
        EXPECT_FALSE(a.IsFight());
        EXPECT_FALSE(b.IsFight());
        EXPECT_EQ(fightEvent.ActiveFights(), 0);
        Character& loser = a.IsAlife() ? b : a;
        EXPECT_TRUE(Army(loser).ActiveMonsters().empty());
        fightEvent.ResetValues();
    }
}

}  // namespace
