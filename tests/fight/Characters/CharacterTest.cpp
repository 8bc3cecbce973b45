/*
 * Plays whole fights between characters on a stepped scene clock and checks when each stage
 * happens, who wins and which events are raised. Most tests place characters with FightFixture,
 * give them armies, step time, then read the armies, the shared fight counter and the recorded
 * ends. A fight runs in a fixed order that the tests rely on: turn to the opponent, send one
 * lightning per monster, show the monsters, set targets, decide. Vision spheres have radius 4 by
 * default, so characters less than 8 apart meet by themselves, while farther ones are started by
 * hand.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/SphereCollider.h"
#include "fight/Characters/Character.h"
#include "fight/Effects/Lightning.h"
#include "fight/General/VisionArea.h"
#include "fight/Monsters/MonstersController.h"
#include "frame/sound/HapticFeedback.h"
#include "tests/fight/FightFixture.h"
#include "units/Monster.h"
#include "units/MonsterAttack.h"
#include "units/RangedMonsterAttack.h"

namespace {

using FightSystem::Characters::Character;
using FightSystem::Monsters::Monster;
using FightSystem::Monsters::RangedMonsterAttack;
using MergeSystem::MonsterAttackType;

class CharacterTest : public fight_testing::FightFixture {
  protected:
    float Now() { return scene().Clock().RealTime(); }
    /// Steps until the real clock reads at least the given time since start.
    void StepUntil(float start, float elapsed) {
        // Steps whole frames, so the clock may end up to a frame past the asked time. The small
        // tolerance keeps float rounding from adding one more frame when the clock is already
        // there.
        while (Now() - start < elapsed - 1e-4f) {
            StepFrames(1);
        }
    }
    // Counts by the monster's own active flag. Entries of the army list are tested for null first,
    // so an empty slot counts as not shown.
    static int ShownMembers(Character& character) {
        int shown = 0;
        for (const auto& monster : Army(character).Monsters()) {
            shown += monster && monster->gameObject().ActiveSelf() ? 1 : 0;
        }
        return shown;
    }
    // Looks at ranged attacks alone: the cast gives null for other kinds, which then count as
    // having no target. A test that uses it needs armies made from Ranged templates.
    static bool AnyTargetSet(Character& character) {
        for (const auto& monster : Army(character).ActiveMonsters()) {
            auto* attack = dynamic_cast<RangedMonsterAttack*>(monster->AttackControl());
            if (attack && attack->TargetMonster()) {
                return true;
            }
        }
        return false;
    }
    /// Records the ends of a character's fights under its name.
    void Record(Character& character, const std::string& name) {
        character.OnDeath.Add(static_cast<const void*>(this), "death " + name,
                              [this, name] { ends.push_back(name + " lost"); });
        character.OnWinFight.Add(static_cast<const void*>(this), "win " + name,
                                 [this, name] { ends.push_back(name + " won"); });
        character.OnEndFight.Add(static_cast<const void*>(this), "end " + name,
                                 [this, name] { ends.push_back(name + " ended"); });
    }
    /// Steps until the character is in a fight, at most a few physics steps.
    void StepUntilContact(Character& character) {
        for (int frame = 0; frame < 5 && !character.IsFight(); ++frame) {
            StepFrames(1);
        }
    }
    std::vector<std::string> ends;
};

// Walks one fight through its timetable, checking shortly before and shortly after each change.
// Counted from contact, the turn ends near 0.5 s, the lightnings arrive near 1.0 s, targets are
// set near 1.5 s and the lightnings are gone near 2.0 s. A change to any of these durations, or to
// the two lightning constants of the fixture, moves the times below.
TEST_F(CharacterTest, TheRoadOfOneFightRunsAtItsTimesToOneWinnerAndOneLoser) {
    const auto strong = MonsterTemplate(MonsterAttackType::Ranged, 100, 10, "Strong");
    const auto weak = MonsterTemplate(MonsterAttackType::Ranged, 5, 1, "Weak");
    Character& a = MakeCharacter("A", {0, 0, 0});
    // Starting at 180 gives A a quarter turn to make: B lies along +X, which is heading 90. B
    // looks back along -X, heading 270.
    a.transform().SetEulerAngles({0, 180, 0});
    Character& b = MakeCharacter("B", {6, 0, 0});
    a.SetupMonsters(std::vector<engine::TemplatePtr>{strong, strong, strong});
    b.SetupMonsters(std::vector<engine::TemplatePtr>{weak, weak});
    Record(a, "A");
    Record(b, "B");
    EXPECT_EQ(ShownMembers(a) + ShownMembers(b), 0) << "army copies are made hidden";

    StepUntilContact(a);
    // All later times count from this moment, not from the start of the test, since contact takes
    // a few frames.
    const float contact = Now();
    ASSERT_TRUE(a.IsFight());
    ASSERT_TRUE(b.IsFight());
    // The counter goes up once per fighting character, so one fight between two reads 2.
    EXPECT_EQ(fightEvent.ActiveFights(), 2);
    EXPECT_EQ(a.OtherCharacter(), &b);

    StepUntil(contact, 0.4f);
    EXPECT_GT(a.transform().EulerAngles().y, 95.0f) << "still turning from 180 toward 90";
    EXPECT_TRUE(ArenaObjects("Lightning").empty());
    StepUntil(contact, 0.55f);
    EXPECT_NEAR(a.transform().EulerAngles().y, 90.0f, 0.01f);
    EXPECT_NEAR(b.transform().EulerAngles().y, 270.0f, 0.01f);
    EXPECT_EQ(ArenaObjects("Lightning").size(), 5u) << "one lightning per living monster";
    EXPECT_EQ(ShownMembers(a) + ShownMembers(b), 0);

    // The lightnings leave at about 0.5 s and fly for kLightningFlight, 0.5 s, so 0.95 s is just
    // before they arrive and 1.1 s just after.
    StepUntil(contact, 0.95f);
    EXPECT_EQ(ShownMembers(a) + ShownMembers(b), 0) << "the lightnings are still flying";
    StepUntil(contact, 1.1f);
    EXPECT_EQ(ShownMembers(a), 3);
    EXPECT_EQ(ShownMembers(b), 2);
    const float scale = Member(a, 0).transform().LocalScale().x;
    EXPECT_GT(scale, 0.0f);
    EXPECT_LT(scale, 1.0f) << "a shown monster grows from zero";
    EXPECT_FALSE(AnyTargetSet(a));

    StepUntil(contact, 1.45f);
    EXPECT_FALSE(AnyTargetSet(a));
    EXPECT_FALSE(AnyTargetSet(b));
    StepUntil(contact, 1.6f);
    EXPECT_TRUE(AnyTargetSet(a));
    EXPECT_TRUE(AnyTargetSet(b));

    // Arrival at about 1.0 s plus kLightningLife, 1 s, puts the end at about 2.0 s, between these
    // two checks.
    StepUntil(contact, 1.95f);
    EXPECT_EQ(ArenaObjects("Lightning").size(), 5u);
    StepUntil(contact, 2.1f);
    EXPECT_TRUE(ArenaObjects("Lightning").empty()) << "destroyed a second after arriving";

    StepSeconds(10);
    // The loser's two events come before the winner's, and for each character the end comes before
    // the result. Comparing the whole list also proves that each event came once.
    EXPECT_EQ(ends, (std::vector<std::string>{"B ended", "B lost", "A ended", "A won"}));
    EXPECT_FALSE(b.IsAlife());
    EXPECT_TRUE(a.IsAlife());
    EXPECT_FALSE(a.IsFight());
    EXPECT_EQ(fightEvent.ActiveFights(), 0);
    EXPECT_EQ(b.transform().Find("Cry")->GetComponent<engine::ParticleSystem>()->PlayCount(), 1);
    EXPECT_EQ(a.transform().Find("Cry")->GetComponent<engine::ParticleSystem>()->PlayCount(), 0);
}

// At 3 apart both spheres overlap, so each side can report the same contact. A second start would
// show as more than 2 starts, a counter above 2, or more lightnings than monsters.
TEST_F(CharacterTest, OneContactSeenByBothSpheresMakesOneFightWithOneDeploymentEach) {
    const auto monster = MonsterTemplate(MonsterAttackType::Ranged, 50, 1);
    Character& a = MakeCharacter("A", {0, 0, 0});
    Character& b = MakeCharacter("B", {3, 0, 0});
    a.SetupMonsters(std::vector<engine::TemplatePtr>{monster, monster});
    b.SetupMonsters(std::vector<engine::TemplatePtr>{monster});
    int starts = 0;
    a.OnStartFight.Add(static_cast<const void*>(this), "count", [&] { ++starts; });
    b.OnStartFight.Add(static_cast<const void*>(this), "count", [&] { ++starts; });

    // 0.7 s is past the turn of about 0.5 s, so both armies have sent their lightnings.
    StepSeconds(0.7f);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(fightEvent.ActiveFights(), 2);
    EXPECT_EQ(Army(a).Lightnings().size(), 2u);
    EXPECT_EQ(Army(b).Lightnings().size(), 1u);
}

TEST_F(CharacterTest, AThirdCharacterFightsTheArmyOfABusyOneWhoStaysInItsFight) {
    const auto monster = MonsterTemplate(MonsterAttackType::Ranged, 30, 2);
    Character& a = MakeCharacter("A", {0, 0, 0});
    Character& b = MakeCharacter("B", {5, 0, 0});
    // C stands 20 from A, well beyond the 8 at which spheres meet, so the calls below decide when
    // it joins.
    Character& c = MakeCharacter("C", {-20, 0, 0});
    for (Character* each : {&a, &b, &c}) {
        each->SetupMonsters(std::vector<engine::TemplatePtr>{monster, monster});
    }
    StepUntilContact(a);
    ASSERT_TRUE(a.IsFight());

    // What C's vision area does when it meets A's sphere.
    c.StartFight(&a);
    // A already fights B here, so this call must change neither its opponent nor the counter: A, B
    // and C count once each, which gives 3.
    a.StartFight(&c);
    EXPECT_EQ(a.OtherCharacter(), &b) << "the busy character stays in its fight";
    EXPECT_TRUE(c.IsFight());
    EXPECT_EQ(fightEvent.ActiveFights(), 3);

    StepSeconds(0.6f);
    EXPECT_EQ(Army(c).Lightnings().size(), 2u);
    // A second deployment for C's sake would make this 4.
    EXPECT_EQ(Army(a).Lightnings().size(), 2u) << "the busy army is set out once";
    EXPECT_EQ(Member(c, 0).AttackedCharacter(), &a);
    EXPECT_EQ(Member(a, 0).AttackedCharacter(), &b);
}

TEST_F(CharacterTest, AThirdCharacterLeavesWhenTheBusyOneWinsAndThenMeetsItInAFightOfTheirOwn) {
    const auto strong = MonsterTemplate(MonsterAttackType::Ranged, 60, 6, "Strong");
    const auto weak = MonsterTemplate(MonsterAttackType::Ranged, 10, 1, "Weak");
    Character& a = MakeCharacter("A", {0, 0, 0});
    Character& b = MakeCharacter("B", {5, 0, 0});
    Character& c = MakeCharacter("C", {-20, 0, 0});
    a.SetupMonsters(std::vector<engine::TemplatePtr>{strong, strong, strong});
    b.SetupMonsters(std::vector<engine::TemplatePtr>{weak});
    c.SetupMonsters(std::vector<engine::TemplatePtr>{weak});
    StepUntilContact(a);
    ASSERT_EQ(a.OtherCharacter(), &b);

    // What C's vision area does when it meets A's sphere: both start, C's sphere closes.
    c.transform().SetPosition({-5, 0, 0});
    c.StartFight(&a);
    a.StartFight(&c);
    Vision(c).gameObject().GetComponent<engine::SphereCollider>()->SetEnabled(false);

    // Long enough for two fights in a row: A beats B, C's first fight ends, then A and C fight
    // again. The counter must return to 0, so every raise has been matched by a lowering.
    StepSeconds(20);
    EXPECT_FALSE(b.IsAlife());
    EXPECT_FALSE(c.IsAlife()) << "A and C, still in sight, fought each other";
    EXPECT_TRUE(a.IsAlife());
    EXPECT_FALSE(c.IsFight());
    EXPECT_FALSE(a.IsFight());
    EXPECT_EQ(fightEvent.ActiveFights(), 0);
}

TEST_F(CharacterTest, LosingOutsideAFightLeavesTheCounterAndStillEndsAndDies) {
    // The cast is valid because MakeCharacter builds a TestCharacter when player is false. It is
    // needed to reach LoseFight.
    auto& lone = static_cast<fight_testing::TestCharacter&>(MakeCharacter("Lone", {0, 0, 0}));
    fightEvent.Raise(true);  // someone else's fight
    Record(lone, "Lone");
    StepFrames(1);

    lone.LoseFight();
    // The character was in no fight, so its loss must not take away the count raised above for
    // another one.
    EXPECT_EQ(fightEvent.ActiveFights(), 1);
    EXPECT_EQ(ends, (std::vector<std::string>{"Lone ended", "Lone lost"}));
    EXPECT_FALSE(lone.IsAlife());
}

// Empty is given no monsters, yet it still enters the fight by contact. It loses before Full's
// turn is over, so Full wins without sending a single lightning.
TEST_F(CharacterTest, AnEmptyArmyLosesItsFightWhenItIsSetOut) {
    const auto monster = MonsterTemplate(MonsterAttackType::Ranged, 30, 2);
    Character& empty = MakeCharacter("Empty", {0, 0, 0});
    Character& full = MakeCharacter("Full", {3, 0, 0});
    full.SetupMonsters(std::vector<engine::TemplatePtr>{monster});
    Record(empty, "Empty");
    Record(full, "Full");

    StepSeconds(3);
    EXPECT_EQ(ends,
              (std::vector<std::string>{"Empty ended", "Empty lost", "Full ended", "Full won"}));
    EXPECT_EQ(fightEvent.ActiveFights(), 0);
    EXPECT_TRUE(Army(full).Lightnings().empty())
        << "a fight over before the turn ends deploys nothing";
}

TEST_F(CharacterTest, HealSharesAmongTheLivingAndIsAnnouncedEvenWithoutThem) {
    const auto monster = MonsterTemplate(MonsterAttackType::Ranged, 10, 1);
    Character& healed = MakeCharacter("Healed", {0, 0, 0});
    // 30 apart keeps the two out of each other's sight, so no fight changes the health being
    // measured.
    Character& empty = MakeCharacter("Empty", {30, 0, 0});
    healed.SetupMonsters(std::vector<engine::TemplatePtr>(4, monster));
    int heals = 0;
    healed.OnHeal.Add(static_cast<const void*>(this), "count", [&] { ++heals; });
    empty.OnHeal.Add(static_cast<const void*>(this), "count", [&] { ++heals; });
    // Health is set at a monster's first frame, which comes when it is first shown.
    for (const auto& member : Army(healed).Monsters()) {
        member->gameObject().SetActive(true);
    }
    StepFrames(1);

    healed.Heal(25);
    empty.Heal(25);
    EXPECT_EQ(heals, 2);
    // The share is a whole number: 25 / 4 = 6, and the remaining 1 is dropped. Each monster goes
    // from 10 to 16, so healing may pass the maximum health of 10; the sum is 64.
    EXPECT_EQ(Army(healed).Health(), 4 * 16) << "25 among 4 gives 6 each";
    EXPECT_EQ(Army(empty).Health(), 0);
}

// The two weak and strong armies are the same in both cases; the difference is whether A is the
// player's character. With it, the three weak monsters that die give 3 light impacts, and without
// it none.
TEST_F(CharacterTest, MonsterDeathsGiveALightImpactOnlyInThePlayersFights) {
    struct Case {
        bool withPlayer;
        std::size_t impacts;
    };
    for (const Case& test : {Case{true, 3}, Case{false, 0}}) {
        SCOPED_TRACE(test.withPlayer);
        Restart();
        // MakeCharacter parents to this pointer, so it is set again after each Restart instead of
        // keeping the object from the fixture's constructor.
        arena = &scene().CreateObject("Arena");
        const auto strong = MonsterTemplate(MonsterAttackType::Ranged, 100, 10, "Strong");
        const auto weak = MonsterTemplate(MonsterAttackType::Ranged, 5, 1, "Weak");
        Character& a = MakeCharacter("A", {0, 0, 0}, test.withPlayer);
        Character& b = MakeCharacter("B", {6, 0, 0});
        a.SetupMonsters(std::vector<engine::TemplatePtr>{strong});
        b.SetupMonsters(std::vector<engine::TemplatePtr>{weak, weak, weak});
        auto& haptics = scene().Service<GameFrame::HapticFeedback>();
        // Takes out what setup may have given, so the list read after the fight holds the fight's
        // own impacts.
        haptics.TakeGivenImpacts();

        StepSeconds(10);
        ASSERT_FALSE(b.IsAlife());
        // The player's character adds heavy impacts of its own at the start and end of a fight.
        const std::vector<std::string> given = haptics.TakeGivenImpacts();
        EXPECT_EQ(static_cast<std::size_t>(std::count(given.begin(), given.end(), "light")),
                  test.impacts);
    }
}

// With both on one point there is no direction to turn to. The expected result is zero on all
// three axes, so the tilt of 10 and 5 must go as well as the heading of 120.
TEST_F(CharacterTest, AnOpponentOnTheSamePointIsFacedAtHeadingZeroWithNoTilt) {
    Character& a = MakeCharacter("A", {2, 0, 2});
    a.transform().SetEulerAngles({10, 120, 5});
    Character& b = MakeCharacter("B", {2, 0, 2});
    a.StartFight(&b);
    StepSeconds(0.6f);
    const engine::Vec3 angles = a.transform().EulerAngles();
    for (float angle : {angles.x, angles.y, angles.z}) {
        // Measures the distance to zero around the circle, since an angle just below zero may read
        // as nearly 360: 359.995 + 180 wraps to 179.995, and that is 0.005 away from 180.
        EXPECT_NEAR(std::abs(engine::math::WrapDegrees(angle + 180.0f) - 180.0f), 0.0f, 0.01f);
    }
}

TEST_F(CharacterTest, AFightThatEndsEarlySetsNoArmyOutAndNoArmyOnTheOther) {
    // As when the zone removes an enemy in the middle of the third-character case.
    struct Case {
        float endsAfter;  ///< From the start of its fight. [s]
        std::size_t lightnings;
    };
    // 0.2 s falls within the turn, before any lightning is sent. 0.8 s falls after the two are
    // sent but before targets are set at about 1.5 s.
    for (const Case& test : {Case{0.2f, 0}, Case{0.8f, 2}}) {
        SCOPED_TRACE(test.endsAfter);
        Restart();
        arena = &scene().CreateObject("Arena");
        const auto monster = MonsterTemplate(MonsterAttackType::Ranged, 30, 2);
        Character& a = MakeCharacter("A", {0, 0, 0});
        Character& b = MakeCharacter("B", {5, 0, 0});
        auto& c = static_cast<fight_testing::TestCharacter&>(MakeCharacter("C", {-20, 0, 0}));
        // The casts give the list one element type, which the loop needs because c is a
        // TestCharacter.
        for (Character* each : {static_cast<Character*>(&a), static_cast<Character*>(&b),
                                static_cast<Character*>(&c)}) {
            each->SetupMonsters(std::vector<engine::TemplatePtr>{monster, monster});
        }
        StepUntilContact(a);
        c.StartFight(&a);
        StepSeconds(test.endsAfter);
        c.LoseFight();
        // Takes C well past the time at which its targets would have been set, so a step left
        // running after the loss would show.
        StepSeconds(2);
        // By 2.8 s a lightning's lifetime is over, yet 2 are expected, so the list tells how many
        // were sent out, not how many still exist.
        EXPECT_EQ(Army(c).Lightnings().size(), test.lightnings);
        EXPECT_FALSE(AnyTargetSet(c));
        EXPECT_TRUE(AnyTargetSet(a)) << "the fight of A and B goes on";
    }
}

}  // namespace
