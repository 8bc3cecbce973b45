/*
 * Checks how a melee attacker chooses a target in the enemy army, approaches it and strikes on a
 * timer. A test places the enemy members, calls SetTarget, lets scene time pass and reads the
 * behaviour's state, the animator's triggers and the members' health. Without BuildFloor there is
 * no nav mesh and nobody moves, so the distances stay as placed; the test of the approach is the
 * one that builds it. Members start at 100 health and a strike takes 10.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/fx/Animator.h"
#include "tests/units/AttackFixture.h"
#include "units/MeleeMonsterAttack.h"
#include "units/Monster.h"

namespace {

using FightSystem::Characters::Character;
using FightSystem::Monsters::MeleeMonsterAttack;
using FightSystem::Monsters::Monster;
using MergeSystem::MonsterAttackType;

class MeleeMonsterAttackTest : public fight_testing::AttackFixture {
  protected:
    // Works for monsters made with the melee kind; the component is dereferenced without a check.
    static MeleeMonsterAttack& Behaviour(Monster& monster) {
        return *monster.gameObject().GetComponent<MeleeMonsterAttack>();
    }
    static bool Triggered(Monster& monster, const char* trigger) {
        return monster.transform().Find("Visual")->GetComponent<engine::Animator>()->IsTriggerSet(
            trigger);
    }
};

TEST_F(MeleeMonsterAttackTest, ChoosesTheNearestAndTheFirstOfEqualOnesAndWalksToIt) {
    // The distances are 6, 3 and 3. Members 1 and 2 tie, and the earlier one wins.
    Character& enemy = Enemy({{6, 0, 0}, {0, 0, 3}, {-3, 0, 0}});
    Monster& attacker = Attacker(MonsterAttackType::Melee, {0, 0, 0}, enemy);
    attacker.SetTarget();
    EXPECT_EQ(Behaviour(attacker).TargetMonster(), &Member(enemy, 1));
    // Member 0 is the farthest yet still comes first, so the choice must not sort the army's own
    // list.
    EXPECT_EQ(Army(enemy).ActiveMonsters().front(), &Member(enemy, 0))
        << "the army keeps its order";
    EXPECT_TRUE(Triggered(attacker, "Move"));
}

// Reach is 2 and the comparison is strict: at 2.0 the attacker still approaches, at 1.99 it
// strikes.
TEST_F(MeleeMonsterAttackTest, ATargetExactlyAtReachIsStillApproached) {
    struct Case {
        float distance;
        bool strikes;
    };
    for (const Case& test : {Case{2.0f, false}, Case{1.99f, true}}) {
        SCOPED_TRACE(test.distance);
        Restart();
        // The restart destroyed the old scene with its objects, so the fixture's arena pointer
        // needs a new one before the characters are made.
        arena = &scene().CreateObject("Arena");
        Character& enemy = Enemy({{test.distance, 0, 0}});
        Monster& attacker = Attacker(MonsterAttackType::Melee, {0, 0, 0}, enemy);
        attacker.SetTarget();
        StepSeconds(0.1f);  // no nav mesh: nobody moves
        EXPECT_EQ(Behaviour(attacker).IsStriking(), test.strikes);
        EXPECT_EQ(Behaviour(attacker).IsApproaching(), !test.strikes);
    }
}

// The striking state begins within SetTarget, but the first hit waits a full second: health is 100
// at 0.95 seconds, 90 at 1.05 and 80 at 2.05.
TEST_F(MeleeMonsterAttackTest, StrikesASecondAfterComingWithinReachThenOnceASecond) {
    Character& enemy = Enemy({{1.5f, 0, 0}});
    Monster& attacker = Attacker(MonsterAttackType::Melee, {0, 0, 0}, enemy);
    Monster& target = Member(enemy, 0);
    attacker.SetTarget();
    ASSERT_TRUE(Behaviour(attacker).IsStriking());
    EXPECT_TRUE(Triggered(attacker, "Attack"));
    StepSeconds(0.95f);
    EXPECT_EQ(HealthOf(target), kTargetHealth);
    StepSeconds(0.1f);
    EXPECT_EQ(HealthOf(target), kTargetHealth - kDamage);
    StepSeconds(1.0f);
    EXPECT_EQ(HealthOf(target), kTargetHealth - 2 * kDamage);
}

TEST_F(MeleeMonsterAttackTest, WalksToTheNextNearestWhenItsTargetDiesEvenMidApproach) {
    BuildFloor();
    // The distances are 8, 6 and 12, so the expected order of targets is member 1, then 0, then 2.
    Character& enemy = Enemy({{8, 0, 0}, {-6, 0, 0}, {0, 0, 12}});
    Monster& attacker = Attacker(MonsterAttackType::Melee, {0, 0, 0}, enemy);
    attacker.SetTarget();
    ASSERT_EQ(Behaviour(attacker).TargetMonster(), &Member(enemy, 1));
    StepSeconds(0.5f);
    EXPECT_LT(attacker.transform().Position().x, -0.5f) << "walking toward the target";

    Member(enemy, 1).GetHit(kTargetHealth);  // dies while the attacker is on its way
    // No frame is stepped after the hit: the new target is chosen within the call that kills the
    // old one.
    EXPECT_EQ(Behaviour(attacker).TargetMonster(), &Member(enemy, 0));
    EXPECT_TRUE(Behaviour(attacker).IsApproaching());
    // Long enough to turn round, walk to within 2 units of x = 8 and land at least one strike.
    StepSeconds(6);
    EXPECT_TRUE(Behaviour(attacker).IsStriking());
    EXPECT_LT(
        glm::distance(attacker.transform().Position(), Member(enemy, 0).transform().Position()),
        2.0f);
    EXPECT_LT(HealthOf(Member(enemy, 0)), kTargetHealth);

    Member(enemy, 0).GetHit(kTargetHealth);
    EXPECT_EQ(Behaviour(attacker).TargetMonster(), &Member(enemy, 2));
}

// StartAttack is called as well, to show that having no target starts neither an approach nor a
// strike.
TEST_F(MeleeMonsterAttackTest, AnEmptyEnemyArmyLeavesItIdleWithNoRoutine) {
    Character& enemy = Enemy({});
    Monster& attacker = Attacker(MonsterAttackType::Melee, {0, 0, 0}, enemy);
    attacker.SetTarget();
    attacker.StartAttack();
    EXPECT_TRUE(Triggered(attacker, "Idle"));
    EXPECT_FALSE(Behaviour(attacker).IsApproaching());
    EXPECT_FALSE(Behaviour(attacker).IsStriking());
    EXPECT_EQ(Behaviour(attacker).TargetMonster(), nullptr);
}

// Member 1 stands 1.5 away, within reach, so three more seconds would be enough to hurt it if the
// dead attacker went on.
TEST_F(MeleeMonsterAttackTest, AfterItsDeathItNeverStrikesOrChoosesAgain) {
    Character& enemy = Enemy({{1, 0, 0}, {0, 0, 1.5f}});
    Monster& attacker = Attacker(MonsterAttackType::Melee, {0, 0, 0}, enemy);
    attacker.SetTarget();
    StepSeconds(1.1f);
    ASSERT_EQ(HealthOf(Member(enemy, 0)), kTargetHealth - kDamage);

    // The attacker was made with the same health as the members, so this hit kills it.
    attacker.GetHit(kTargetHealth);
    Member(enemy, 0).GetHit(kTargetHealth);  // its target's death would make it choose again
    // Asking directly must have no effect either once it is dead.
    attacker.SetTarget();
    StepSeconds(3);
    EXPECT_TRUE(Behaviour(attacker).IsDeath());
    EXPECT_FALSE(Behaviour(attacker).IsStriking());
    EXPECT_FALSE(Behaviour(attacker).IsApproaching());
    EXPECT_EQ(HealthOf(Member(enemy, 1)), kTargetHealth);
}

TEST_F(MeleeMonsterAttackTest, AHiddenTargetTakesNoStrikeAndTheAttackerChoosesAgain) {
    Character& enemy = Enemy({{1, 0, 0}, {0, 0, 1.5f}});
    Monster& attacker = Attacker(MonsterAttackType::Melee, {0, 0, 0}, enemy);
    attacker.SetTarget();
    // Hidden after being chosen but before the first strike is due, so that strike finds a target
    // no longer shown.
    Member(enemy, 0).Diactivate(true);
    StepSeconds(1.1f);
    EXPECT_EQ(HealthOf(Member(enemy, 0)), kTargetHealth);
    // Leaves time for the new choice and for the second that passes before a first strike.
    StepSeconds(2);
    EXPECT_LT(HealthOf(Member(enemy, 1)), kTargetHealth) << "the shown one is struck instead";
}

}  // namespace
