/*
 * Puts one ranged attacker against small enemy armies and checks whom it picks, how it turns, when
 * its hits land and where its projectile flies. SetTarget chooses a living enemy and starts the
 * timed hits, while PlayAttackEffect launches the visible shot. The two are separate: the timing
 * test sees damage without launching a shot itself. Both advance only as the tests step time, and
 * the attacker's death ends both.
 */
#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/fx/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "tests/units/AttackFixture.h"
#include "units/Monster.h"
#include "units/RangedMonsterAttack.h"

namespace {

using FightSystem::Characters::Character;
using FightSystem::Monsters::Monster;
using FightSystem::Monsters::RangedMonsterAttack;
using MergeSystem::MonsterAttackType;

class RangedMonsterAttackTest : public fight_testing::AttackFixture {
  protected:
    // The monster adds this component when it enters a fight, so the dereference needs a ranged
    // attacker that already has an opponent.
    static RangedMonsterAttack& Behaviour(Monster& monster) {
        return *monster.gameObject().GetComponent<RangedMonsterAttack>();
    }
    static engine::GameObject& Projectile(Monster& monster) {
        return *monster.transform().Find("Attack");
    }
};

TEST_F(RangedMonsterAttackTest, ChoosesEachLivingEnemyWithEqualChance) {
    // The fixed seed makes the 600 draws repeatable. An even split gives 200 for each of the three
    // enemies, and the limits of 150 and 250 lie more than four standard deviations (about 11.5)
    // away.
    engine::Random::Global().Seed(11);
    Character& enemy = Enemy({{5, 0, 0}, {0, 0, 9}, {-3, 0, 0}});
    Monster& attacker = Attacker(MonsterAttackType::Ranged, {0, 0, 0}, enemy);
    std::array<int, 3> chosen{};
    for (int draw = 0; draw < 600; ++draw) {
        attacker.SetTarget();
        for (std::size_t i = 0; i < chosen.size(); ++i) {
            chosen[i] += Behaviour(attacker).TargetMonster() == &Member(enemy, i) ? 1 : 0;
        }
    }
    for (int count : chosen) {
        EXPECT_GT(count, 150);
        EXPECT_LT(count, 250);
    }
    // With the first and last enemies dead, the middle one is the only valid choice, so each
    // further draw must return it.
    Member(enemy, 0).GetHit(kTargetHealth);
    Member(enemy, 2).GetHit(kTargetHealth);
    for (int draw = 0; draw < 5; ++draw) {
        attacker.SetTarget();
        EXPECT_EQ(Behaviour(attacker).TargetMonster(), &Member(enemy, 1));
    }
}

TEST_F(RangedMonsterAttackTest, TurnsToItsTargetInOneStepAndHitsOnceASecondFromTheStart) {
    Character& enemy = Enemy({{4, 0, 4}});
    Monster& attacker = Attacker(MonsterAttackType::Ranged, {0, 0, 0}, enemy);
    attacker.transform().SetEulerAngles({20, 200, -10});
    attacker.SetTarget();
    const engine::Vec3 angles = attacker.transform().EulerAngles();
    EXPECT_NEAR(angles.y, 45.0f, 0.01f);
    // A level angle may come out as 0 or as a hair under 360. Adding 0.001 carries the latter over
    // the wrap, so both compare as close to 0.
    EXPECT_NEAR(engine::math::WrapDegrees(angles.x + 0.001f), 0.0f, 0.01f);
    EXPECT_NEAR(engine::math::WrapDegrees(angles.z + 0.001f), 0.0f, 0.01f);

    // The samples at 0.95 s, 1.05 s and 2.05 s show no hit, one hit and two hits: the first lands
    // a full second after the target is chosen, not at once.
    StepSeconds(0.95f);
    EXPECT_EQ(HealthOf(Member(enemy, 0)), kTargetHealth);
    StepSeconds(0.1f);
    EXPECT_EQ(HealthOf(Member(enemy, 0)), kTargetHealth - kDamage);
    StepSeconds(1.0f);
    EXPECT_EQ(HealthOf(Member(enemy, 0)), kTargetHealth - 2 * kDamage) << "whatever the projectile";
}

TEST_F(RangedMonsterAttackTest,
       TheProjectileFliesToWhereTheTargetStoodAndHidesAQuarterSecondLater) {
    Character& enemy = Enemy({{0, 0, 6}});
    Monster& attacker = Attacker(MonsterAttackType::Ranged, {0, 0, 0}, enemy);
    Monster& target = Member(enemy, 0);
    attacker.SetTarget();
    engine::GameObject& projectile = Projectile(attacker);
    EXPECT_FALSE(projectile.ActiveSelf());

    attacker.PlayAttackEffect();
    EXPECT_TRUE(projectile.ActiveSelf());
    EXPECT_TRUE(projectile.GetComponent<engine::ParticleSystem>()->IsPlaying());
    EXPECT_EQ(projectile.transform().Position(), attacker.transform().Position());
    // The aim is saved before the target is moved and killed, because the shot must still end at
    // the old place, (0, 0, 6).
    const engine::Vec3 aim = target.transform().Position();
    target.transform().SetPosition({5, 0, 5});  // not followed
    target.GetHit(kTargetHealth);               // dies in flight

    StepSeconds(0.2f);
    const float halfway = projectile.transform().Position().z;
    EXPECT_GT(halfway, 0.5f);
    EXPECT_LT(halfway, 5.5f);
    // The shot has arrived by 0.42 s, is still shown at 0.62 s and is hidden by 0.72 s, which
    // brackets the quarter second it lingers.
    StepSeconds(0.22f);
    EXPECT_LT(glm::distance(projectile.transform().Position(), aim), 1e-3f);
    EXPECT_TRUE(projectile.ActiveSelf());
    StepSeconds(0.2f);
    EXPECT_TRUE(projectile.ActiveSelf());
    StepSeconds(0.1f);
    EXPECT_FALSE(projectile.ActiveSelf());

    attacker.PlayAttackEffect();  // no new shot at a dead target
    EXPECT_FALSE(projectile.ActiveSelf());
}

TEST_F(RangedMonsterAttackTest, ANewShotRestartsTheProjectileFromTheMonster) {
    Character& enemy = Enemy({{0, 0, 6}});
    Monster& attacker = Attacker(MonsterAttackType::Ranged, {0, 0, 0}, enemy);
    attacker.SetTarget();
    attacker.PlayAttackEffect();
    StepSeconds(0.2f);
    attacker.PlayAttackEffect();
    EXPECT_EQ(Projectile(attacker).transform().Position(), attacker.transform().Position());
    // This is 0.7 s after the first shot, which alone would have been hidden by about 0.67 s: at
    // most 0.42 s of flight plus a quarter second. Still being visible shows that the second shot
    // replaced that timer.
    StepSeconds(0.5f);
    EXPECT_TRUE(Projectile(attacker).ActiveSelf()) << "the first shot's hiding was ended";
    StepSeconds(0.2f);
    EXPECT_FALSE(Projectile(attacker).ActiveSelf());
}

TEST_F(RangedMonsterAttackTest, AnEmptyEnemyArmyLeavesItIdleWithNoRoutine) {
    Character& enemy = Enemy({});
    Monster& attacker = Attacker(MonsterAttackType::Ranged, {0, 0, 0}, enemy);
    attacker.SetTarget();
    // Starting an attack without a target makes the behaviour look for one again, and with nobody
    // to find it must not start its hit routine.
    attacker.StartAttack();
    EXPECT_TRUE(attacker.transform().Find("Visual")->GetComponent<engine::Animator>()->IsTriggerSet(
        "Idle"));
    EXPECT_FALSE(Behaviour(attacker).IsShooting());
    EXPECT_EQ(Behaviour(attacker).TargetMonster(), nullptr);
}

TEST_F(RangedMonsterAttackTest, AfterItsDeathItNeverHitsOrChoosesAgain) {
    Character& enemy = Enemy({{0, 0, 5}, {0, 0, -5}});
    Monster& attacker = Attacker(MonsterAttackType::Ranged, {0, 0, 0}, enemy);
    attacker.SetTarget();
    attacker.PlayAttackEffect();
    attacker.GetHit(kTargetHealth);
    EXPECT_FALSE(Projectile(attacker).ActiveSelf()) << "a dead monster's shot does not hang there";
    attacker.SetTarget();
    // Three seconds would be enough for several hits, so full health for both enemies shows that
    // the routine ended with the attacker.
    StepSeconds(3);
    EXPECT_FALSE(Behaviour(attacker).IsShooting());
    EXPECT_EQ(Army(enemy).Health(), 2 * static_cast<int>(kTargetHealth));
}

}  // namespace
