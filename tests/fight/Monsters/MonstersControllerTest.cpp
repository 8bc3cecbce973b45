/*
 * Checks an army from its making to its deployment: hidden copies of templates, sums of strength
 * and health, healing, deaths, and the lightnings that bring monsters into view. Tests make a
 * character, hand it templates and step a frame, after which the controller can be asked about its
 * members. Members must be shown for a frame before a test hits or heals them, because they take
 * their health then. The controller keeps a list of all members and one of the living, and most
 * checks compare the two.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleSystem.h"
#include "fight/Characters/Character.h"
#include "fight/Effects/Lightning.h"
#include "fight/General/VisionArea.h"
#include "fight/Monsters/MonstersController.h"
#include "tests/fight/FightFixture.h"
#include "units/Monster.h"

namespace {

using FightSystem::Characters::Character;
using FightSystem::Monsters::Monster;
using FightSystem::Monsters::MonstersController;
using MergeSystem::MonsterAttackType;

class MonstersControllerTest : public fight_testing::FightFixture {
  protected:
    /// A character far from everyone, with an army of the given templates, after its first frame.
    Character& Alone(const std::vector<engine::TemplatePtr>& army,
                     const engine::Vec3& position = {0, 0, 0}) {
        Character& character = MakeCharacter("Alone", position);
        character.SetupMonsters(army);
        StepFrames(1);
        return character;
    }
    /// Shows every member once, so each runs its first frame and takes its health.
    void ShowAll(Character& character) {
        for (const auto& member : Army(character).Monsters()) {
            // Members start hidden, so without this their first frame would not have run.
            member->gameObject().SetActive(true);
        }
        StepFrames(1);
    }
};

TEST_F(MonstersControllerTest, MakesHiddenSiblingCopiesThatNeverPushTheirCharacter) {
    const auto monster = MonsterTemplate(MonsterAttackType::Melee, 10, 1);
    Character& character = Alone({monster, monster});
    MonstersController& army = Army(character);
    ASSERT_EQ(army.Monsters().size(), 2u);
    EXPECT_EQ(army.ActiveMonsters().size(), 2u);
    EXPECT_EQ(army.Army().GetMonsters().size(), 2u);
    for (const auto& member : army.Monsters()) {
        EXPECT_FALSE(member->gameObject().ActiveSelf());
        EXPECT_EQ(member->gameObject().Parent(), character.gameObject().Parent());
        // The flag includes inactive objects. The members are hidden, so a search of active
        // objects alone could come back empty and the loop would check nothing.
        for (engine::Collider* collider :
             member->gameObject().GetComponentsInChildren<engine::Collider>(true)) {
            EXPECT_TRUE(collider->IsTrigger());
        }
    }
}

TEST_F(MonstersControllerTest, StrengthIsTruncatedAfterSummingAndHealthSumsTheLiving) {
    Character& character = Alone({MonsterTemplate(MonsterAttackType::Melee, 10, 1.5f),
                                  MonsterTemplate(MonsterAttackType::Ranged, 20, 2.6f),
                                  MonsterTemplate(MonsterAttackType::Melee, 30, 3.3f)});
    // The sum 1.5 + 2.6 + 3.3 is 7.4, cut to 7. Cutting each value first would give 1 + 2 + 3 = 6,
    // and rounding each would give 8.
    EXPECT_EQ(Army(character).Strenth(), 7);
    // The members were not shown here, so health must be known before their first frame.
    EXPECT_EQ(Army(character).Health(), 60);
}

TEST_F(MonstersControllerTest, HealArmyGivesIntegerSharesToTheLivingOnly) {
    const auto monster = MonsterTemplate(MonsterAttackType::Melee, 10, 1);
    Character& character = Alone({monster, monster, monster, monster});
    ShowAll(character);
    // A hit equal to the full health kills the fourth member, leaving three to share the heal.
    Member(character, 3).GetHit(10);
    Army(character).HealArmy(10);
    EXPECT_EQ(Member(character, 0).Health(), 13) << "10 among 3 gives 3 each";
    // Three times 13 is 39: the remainder of 1 from the division is dropped, and healing may go
    // above the starting health of 10.
    EXPECT_EQ(Army(character).Health(), 39);

    Character& empty = Alone({}, {50, 0, 0});
    Army(empty).HealArmy(10);  // nobody to heal, no division by zero
    EXPECT_EQ(Army(empty).Health(), 0);
}

TEST_F(MonstersControllerTest, TheLastDeathRaisesArmyDeathOnceAndDeathsAfterAResetDoNotCount) {
    const auto monster = MonsterTemplate(MonsterAttackType::Melee, 10, 1);
    Character& character = Alone({monster, monster});
    ShowAll(character);
    int deaths = 0;
    Army(character).OnArmyDeath.Add(static_cast<const void*>(this), "count", [&] { ++deaths; });
    Member(character, 0).GetHit(10);
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(Army(character).ActiveMonsters().size(), 1u);
    // Index 1 still finds the second member although one living member is left, so the index
    // counts the dead too. The repeated hit must not raise the event again.
    Member(character, 1).GetHit(10);
    Member(character, 1).GetHit(10);
    EXPECT_EQ(deaths, 1);

    Character& reset = Alone({monster}, {50, 0, 0});
    ShowAll(reset);
    Army(reset).OnArmyDeath.Add(static_cast<const void*>(this), "count", [&] { ++deaths; });
    // A reset empties the living list but keeps the copies, so the hit that follows finds a member
    // that no longer belongs to the count. The shared counter therefore stays at 1.
    Army(reset).ResetMonsters();
    Member(reset, 0).GetHit(10);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(Army(reset).ActiveMonsters().empty());
    EXPECT_EQ(Army(reset).Monsters().size(), 1u) << "the copies stay";
}

TEST_F(MonstersControllerTest, DeployingFliesOneLightningPerLivingMemberFromTheCharacter) {
    // A fixed seed gives the same random placement on every run.
    engine::Random::Global().Seed(7);
    const auto monster = MonsterTemplate(MonsterAttackType::Ranged, 10, 1);
    Character& character =
        Alone({monster, monster, monster, monster, monster, monster}, {3, 0.5f, -2});
    // The members are visible before deployment, so finding them hidden afterwards proves that
    // deploying hides them again.
    ShowAll(character);
    Member(character, 5).GetHit(10);  // the dead stay out of it
    StepSeconds(3);
    Character& other = MakeCharacter("Other", {30, 0, 30});

    Army(character).PreparingMonsters(&other);
    const auto& lightnings = Army(character).Lightnings();
    ASSERT_EQ(lightnings.size(), 5u);
    for (const auto& lightning : lightnings) {
        EXPECT_EQ(lightning->transform().Position(), character.transform().Position());
        EXPECT_EQ(lightning->gameObject().Parent(), arena) << "made under the level";
    }
    for (const auto& member : Army(character).ActiveMonsters()) {
        EXPECT_FALSE(member->gameObject().ActiveSelf()) << "hidden until its lightning lands";
        EXPECT_EQ(member->AttackedCharacter(), &other);
        const engine::Vec3 offset =
            member->transform().Position() - Vision(character).transform().Position();
        EXPECT_LE(glm::length(offset), kVisionRadius);
        // Members are spread flat, at the height of the vision sphere, even though the character
        // stands at 0.5.
        EXPECT_FLOAT_EQ(offset.y, 0.0f);
    }

    // Times count from the deployment: landing at 0.5 s, and the end of the lightning at 0.5 + 1.0
    // = 1.5 s. The loops stop at 0.55 and 1.45, just after the first and just before the second.
    const float start = scene().Clock().RealTime();
    while (scene().Clock().RealTime() - start < kLightningFlight + 0.05f) {
        StepFrames(1);
    }
    for (const auto& member : Army(character).ActiveMonsters()) {
        EXPECT_TRUE(member->gameObject().ActiveSelf());
    }
    // From here about 0.95 s of life remains. Counted in game time it would take 3.8 real seconds,
    // and the lightnings would still be there after the seven frames below.
    scene().Clock().SetTimeScale(0.25f);  // the lightning's life counts real time
    while (scene().Clock().RealTime() - start < kLightningFlight + kLightningLife - 0.05f) {
        StepFrames(1);
    }
    EXPECT_EQ(ArenaObjects("Lightning").size(), 5u);
    StepFrames(7);
    EXPECT_TRUE(ArenaObjects("Lightning").empty());
    for (const auto& lightning : lightnings) {
        EXPECT_FALSE(lightning) << "the list keeps its entries, which read empty";
    }
}

TEST_F(MonstersControllerTest, ALightningWhoseMonsterIsGoneLandsWithoutShowingIt) {
    const auto monster = MonsterTemplate(MonsterAttackType::Ranged, 10, 1);
    Character& character = Alone({monster, monster});
    Character& other = MakeCharacter("Other", {30, 0, 30});
    Army(character).PreparingMonsters(&other);
    // Destroyed while its lightning is in flight. One second covers the landing at 0.5 s, and the
    // other member must still be shown.
    scene().Destroy(Member(character, 1).gameObject());
    StepSeconds(1);
    EXPECT_TRUE(Member(character, 0).gameObject().ActiveSelf());
}

}  // namespace
