/*
 * Takes a monster through its life without a full fight: first frame, hits, healing, death,
 * vanishing, following a leader and being set against an opponent. The fixture builds the monster
 * and its damage number in code as templates, and Spawn copies one and steps the frame on which it
 * takes its health. Tests then call the monster directly, advance the fixed clock and read the
 * outcome from animator triggers, effect play counts, scales and positions. Timed checks sit a
 * little to either side of the expected moment, since time moves in whole frames.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/scene/Cells/Point.h"
#include "catalogue/MonsterDataScrObj.h"
#include "engine/core/Scene.h"
#include "engine/fx/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TextMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "fight/Characters/Character.h"
#include "tests/support/SceneFixture.h"
#include "units/DamageText.h"
#include "units/MeleeMonsterAttack.h"
#include "units/Monster.h"
#include "units/MonsterAnimatorController.h"
#include "units/RangedMonsterAttack.h"

namespace {

using FightSystem::Monsters::DamageText;
using FightSystem::Monsters::MeleeMonsterAttack;
using FightSystem::Monsters::Monster;
using FightSystem::Monsters::MonsterAnimatorController;
using FightSystem::Monsters::RangedMonsterAttack;
using MergeSystem::MonsterAttackType;

// A character with nothing added, for monsters to follow or be set against. No test here gives it
// an army.
class Opponent : public FightSystem::Characters::Character {};

constexpr float kMaxHealth = 10;
constexpr float kDamage = 2.5f;
constexpr float kAppearanceTime = 0.5f;

/// A complete monster template: animator, visual, effects, agent and a damage number.
class MonsterTest : public testing_support::SceneFixture {
  protected:
    MonsterTest()
        : entry(MergeSystem::MonsterData(kMaxHealth, kDamage, nullptr, MonsterAttackType::Melee,
                                         "Brute")),
          monsterTemplate(engine::MakeTemplate(
              "Monster", [this](engine::Scene & s) -> auto& { return BuildMonster(s); })),
          damageTextTemplate(engine::MakeTemplate(
              "DamageText", [](engine::Scene & s) -> auto& {
                  engine::GameObject& root = s.CreateObject("DamageText");
                  DamageText::Authoring authoring;
                  authoring.damageText = &root.AddComponent<engine::TextMesh>();
                  // Growing takes 0.2 s, the rise 1 s, and the shrink half the grow time, 0.1 s.
                  // The timed checks of the damage number are worked out from these values and
                  // must change with them.
                  authoring.scaleTime = 0.2f;
                  authoring.moveTime = 1.0f;
                  authoring.endYPosition = 4.0f;
                  root.AddComponent<DamageText>(authoring);
                  return root;
              })) {}

    engine::GameObject& BuildMonster(engine::Scene& s) {
        engine::GameObject& root = s.CreateObject("Monster");
        engine::GameObject& visual = s.CreateObject("Visual", &root);
        // The name given here is the one Effect() later looks the child up by.
        auto effect = [&](const char* name) {
            return &s.CreateObject(name, &root).AddComponent<engine::ParticleSystem>();
        };
        MonsterAnimatorController& animation = root.AddComponent<MonsterAnimatorController>(
            {&visual.AddComponent<engine::Animator>()});
        engine::NavMeshAgent& agent = root.AddComponent<engine::NavMeshAgent>();
        // Off at first, so that finding it enabled after SetTargetCharacter proves that entering a
        // fight switches it on.
        agent.SetEnabled(false);
        Monster::Authoring authoring;
        authoring.damageTextTemplate = damageTextTemplate;
        authoring.agent = &agent;
        authoring.monsterData = &entry;
        authoring.animatorController = &animation;
        authoring.visual = &visual;
        authoring.poofParticle = effect("Poof");
        authoring.attackParticle = effect("Attack");
        authoring.mergeParticle = effect("Merge");
        authoring.appearanceTime = kAppearanceTime;
        root.AddComponent<Monster>(authoring);
        return root;
    }

    /// A monster copy under a plain parent, after its first frame.
    Monster& Spawn(MonsterAttackType attackType = MonsterAttackType::Melee) {
        // The attack kind comes from the catalogue entry and not from the template, so the entry
        // is rewritten before the copy is made.
        entry.SetMonsterData(
            MergeSystem::MonsterData(kMaxHealth, kDamage, nullptr, attackType, "Brute"));
        engine::GameObject& parent = scene().CreateObject("Army");
        Monster& monster = *scene().Instantiate(monsterTemplate, &parent).GetComponent<Monster>();
        StepFrames(1);
        return monster;
    }

    // The name must be one of the effect children made in BuildMonster, as the result of Find is
    // used unchecked.
    static engine::ParticleSystem& Effect(Monster& monster, const char* name) {
        return *monster.transform().Find(name)->GetComponent<engine::ParticleSystem>();
    }
    static engine::Animator& AnimatorOf(Monster& monster) {
        return *monster.transform().Find("Visual")->GetComponent<engine::Animator>();
    }
    static engine::GameObject& Visual(Monster& monster) {
        return *monster.transform().Find("Visual");
    }
    std::vector<DamageText*> DamageTexts() { return scene().FindObjectsOfType<DamageText>(true); }
    Opponent& MakeOpponent(engine::Vec3 position) {
        engine::GameObject& object = scene().CreateObject("Opponent");
        object.transform().SetPosition(position);
        return object.AddComponent<Opponent>();
    }

    // Monsters are handed this entry's address. It outlives them because the scene goes in
    // TearDown, before the test's own members are destroyed.
    MergeSystem::MonsterDataScrObj entry;
    // Initialised before damageTextTemplate, which its builder reads through this. The builder
    // must therefore not run until the fixture is complete.
    engine::TemplatePtr monsterTemplate;
    engine::TemplatePtr damageTextTemplate;
};

TEST_F(MonsterTest, StartsWithItsCatalogueHealthOnItsFirstFrame) {
    Monster& monster = Spawn();
    EXPECT_EQ(monster.Health(), 10);
}

#if MERGELINGS_ASSERTS
// Built only with MERGELINGS_ASSERTS on, since it waits for the process to stop with a message.
TEST(MonsterAuthoringTest, AMissingCatalogueEntryOrALevelBeyondTheKindsHighestStops) {
    // Death tests run the scene in a fresh process: safe beside the test binary's threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const MergeSystem::MonsterDataScrObj entry(
        MergeSystem::MonsterData(10, 1, nullptr, MonsterAttackType::Melee, "Brute"));
    // The scene is made inside the call because the statement given to EXPECT_DEATH runs in a
    // child process.
    auto add = [](const Monster::Authoring& authoring) {
        engine::Scene scene;
        scene.CreateObject("Monster").AddComponent<Monster>(authoring);
    };
    Monster::Authoring authoring;
    authoring.kind = MonsterAttackType::Melee;
    authoring.monsterData = &entry;
    // One above the highest level here and -1 further down: the nearest values outside the range
    // at both ends.
    authoring.level = MergeSystem::MonsterData::GetMaxLevelOfType(MonsterAttackType::Melee) + 1;
    EXPECT_DEATH(add(authoring), "Monster: level outside 0 to the kind's highest level");
    authoring.level = -1;
    EXPECT_DEATH(add(authoring), "Monster: level outside");
    // Back in range, so that the missing entry is the one reason left to stop.
    authoring.level = 0;
    authoring.monsterData = nullptr;
    EXPECT_DEATH(add(authoring), "Monster: no catalogue entry");
}
#endif

// Both listeners run while IsDeath() still answers false, so a listener cannot use it to recognise
// the monster that is dying. OnDeathEvent comes first and passes the monster along; OnDeath
// follows without arguments.
TEST_F(MonsterTest, DyingRaisesTheDeathEventThenDeathAndOnlyThenIsDeath) {
    Monster& monster = Spawn();
    std::vector<std::string> calls;
    monster.OnDeathEvent.Add(&monster, "event", [&](Monster& dying) {
        calls.push_back(std::string("event ") + (dying.IsDeath() ? "dead" : "alive") +
                        (&dying == &monster ? " self" : " other"));
    });
    monster.OnDeath.Add(&monster, "death", [&] {
        calls.push_back(std::string("death ") + (monster.IsDeath() ? "dead" : "alive"));
    });

    // Leaves 10 - 4 = 6, so neither listener may have been called yet.
    monster.GetHit(4);
    EXPECT_TRUE(calls.empty());
    monster.GetHit(6);  // exactly 0 left

    EXPECT_EQ(calls, (std::vector<std::string>{"event alive self", "death alive"}));
    EXPECT_TRUE(monster.IsDeath());
    EXPECT_TRUE(AnimatorOf(monster).IsTriggerSet("Die"));
}

TEST_F(MonsterTest, HitsAfterTheFatalOneDoNotDieAgain) {
    Monster& monster = Spawn();
    int deaths = 0;
    monster.OnDeathEvent.Add(&monster, "count", [&](Monster&) { ++deaths; });
    // Already fatal against 10 health. The hit of 5 after it must add a number but no second
    // death.
    monster.GetHit(20);
    monster.GetHit(5);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(DamageTexts().size(), 2u) << "every hit still shows its number";
}

// The label becomes part of the test's name, where gtest accepts only letters, digits and
// underscores.
struct HealthCase {
    const char* label;
    float hit;
    bool dies;
    int health;
};

class MonsterHealthTest : public MonsterTest, public ::testing::WithParamInterface<HealthCase> {};

// Health() is a whole number cut towards zero, and a result of 0 is reported as the maximum. A hit
// of 9.5 leaves 0.5, which is cut to 0 and shown as 10 though the monster lives; a hit of 10 also
// shows 10 though it is dead. 3.7 leaves 6.3, shown as 6, and 12.5 leaves -2.5, shown as -2. Only
// IsDeath() tells the living from the dead.
TEST_P(MonsterHealthTest, HealthIsTruncatedAndFallsBackToTheMaximumAtZero) {
    Monster& monster = Spawn();
    monster.GetHit(GetParam().hit);
    EXPECT_EQ(monster.IsDeath(), GetParam().dies);
    EXPECT_EQ(monster.Health(), GetParam().health);
}

INSTANTIATE_TEST_SUITE_P(Hits, MonsterHealthTest,
                         ::testing::Values(HealthCase{"NoneLeftDies", 10, true, 10},
                                           HealthCase{"HalfLeftLives", 9.5f, false, 10},
                                           HealthCase{"Truncated", 3.7f, false, 6},
                                           HealthCase{"BelowZero", 12.5f, true, -2}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(MonsterTest, HealDoesNothingBeforeTheFirstFrameAndHasNoUpperLimitAfterIt) {
    entry.SetMonsterData(
        MergeSystem::MonsterData(kMaxHealth, kDamage, nullptr, MonsterAttackType::Melee, "B"));
    // Instantiated directly because Spawn would already step the first frame, and the heal has to
    // come before it.
    Monster& monster = *scene().Instantiate(monsterTemplate).GetComponent<Monster>();
    monster.Heal(5);
    StepFrames(1);
    EXPECT_EQ(monster.Health(), 10);

    // 10 + 5 gives 15, above the catalogue's maximum of 10: healing is not capped.
    monster.Heal(5);
    EXPECT_EQ(monster.Health(), 15);
}

TEST_F(MonsterTest, AHitShowsItsDamageTruncatedNearTheMonsterUnderItsParent) {
    Monster& monster = Spawn();
    monster.transform().SetPosition(engine::Vec3(3, 0, -2));
    monster.GetHit(7.9f);

    const std::vector<DamageText*> texts = DamageTexts();
    ASSERT_EQ(texts.size(), 1u);
    engine::GameObject& text = texts[0]->gameObject();
    EXPECT_EQ(text.GetComponent<engine::TextMesh>()->Text(), "7");
    EXPECT_EQ(text.Parent(), monster.gameObject().Parent());
    // The number may appear anywhere within one unit of the point one unit above the monster, so
    // the distance is checked and not an exact place. The small extra allows for rounding.
    const float fromAboveTheMonster =
        glm::length(text.transform().Position() - engine::Vec3(3, 1, -2));
    EXPECT_LE(fromAboveTheMonster, 1.0f + 1e-4f);
}

TEST_F(MonsterTest, TheDamageNumberGrowsRisesAtAnEvenSpeedThenShrinksAndHides) {
    Monster& monster = Spawn();
    monster.GetHit(1);
    engine::GameObject& text = DamageTexts()[0]->gameObject();
    const float startY = text.transform().Position().y;

    StepSeconds(0.5f);
    // Half of the one-second rise at an even speed covers half the way from the starting height to
    // 4.
    EXPECT_NEAR(text.transform().Position().y, startY + (4.0f - startY) * 0.5f, 0.1f);
    EXPECT_NEAR(text.transform().LocalScale().x, 1.0f, 1e-4f) << "grown after 0.2 s";
    // Now 1.05 s in: the rise ended at 1 s and the shrink runs until 1.1 s, so the number is at
    // its full height and still active. The next 0.15 s pass the end of the shrink.
    StepSeconds(0.55f);
    EXPECT_NEAR(text.transform().Position().y, 4.0f, 1e-4f);
    EXPECT_TRUE(text.ActiveSelf());
    StepSeconds(0.15f);
    EXPECT_FALSE(text.ActiveSelf()) << "shrunk away over half the grow time";
}

TEST_F(MonsterTest, ADeadMonsterShrinksAfterASecondAndIsHiddenTwoSecondsAfterDeath) {
    Monster& monster = Spawn();
    monster.GetHit(100);
    // The three checks fall at 0.9, 1.5 and 2.05 s after the fatal hit: before the shrink begins
    // at 1 s, during it, and just after the hiding at 2 s.
    StepSeconds(0.9f);
    EXPECT_FLOAT_EQ(monster.transform().LocalScale().x, 1.0f);
    StepSeconds(0.6f);
    EXPECT_LT(monster.transform().LocalScale().x, 1.0f);
    EXPECT_TRUE(monster.gameObject().ActiveSelf());
    StepSeconds(0.55f);
    EXPECT_FALSE(monster.gameObject().ActiveSelf());
}

TEST_F(MonsterTest, HidingInstantlyHidesInTheSameFrameWithoutAPoof) {
    Monster& monster = Spawn();
    // No frame is stepped after this, so the hiding has to happen within the call.
    monster.Diactivate(true);
    EXPECT_FALSE(monster.gameObject().ActiveSelf());
    EXPECT_EQ(Effect(monster, "Poof").PlayCount(), 0);
}

TEST_F(MonsterTest, VanishingShrinksTheModelWithAPoofAndHidesTwoSecondsLater) {
    Monster& monster = Spawn();
    monster.Diactivate(false);
    EXPECT_TRUE(Effect(monster, "Poof").IsPlaying());

    StepSeconds(kAppearanceTime + 0.05f);
    EXPECT_NEAR(Visual(monster).transform().LocalScale().x, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(monster.transform().LocalScale().x, 1.0f) << "only the model shrinks";
    // Brings the clock to 1.95 s, just short of the two seconds; the next step reaches 2.05 s.
    StepSeconds(1.4f);
    EXPECT_TRUE(monster.gameObject().ActiveSelf());
    StepSeconds(0.1f);
    EXPECT_FALSE(monster.gameObject().ActiveSelf());
}

TEST_F(MonsterTest, AMonsterOnABoardCellGrowsIntoViewOnItsFirstFrame) {
    engine::GameObject& cell = scene().CreateObject("Point00");
    // The Point on the parent is what makes a new monster grow into view. The second copy has no
    // such parent and stands at full size at once.
    cell.AddComponent<MergeSystem::Cells::Point>();
    Monster& onCell = *scene().Instantiate(monsterTemplate, &cell).GetComponent<Monster>();
    Monster& elsewhere = *scene().Instantiate(monsterTemplate).GetComponent<Monster>();

    StepFrames(1);
    EXPECT_LT(onCell.transform().LocalScale().x, 0.2f);
    EXPECT_FLOAT_EQ(elsewhere.transform().LocalScale().x, 1.0f);
    StepSeconds(kAppearanceTime);
    EXPECT_NEAR(onCell.transform().LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(MonsterTest, HidingTheMonsterCompletesItsAppearanceAndCancelsAPendingVanish) {
    Monster& monster = Spawn();
    monster.AnimateAppearance();
    // Two frames into an appearance of half a second, the scale is still on its way, so the 1 read
    // after hiding shows that hiding completed it.
    StepFrames(2);
    monster.FollowCharacter(&MakeOpponent(engine::Vec3(0)));
    monster.gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(monster.transform().LocalScale().x, 1.0f);

    monster.gameObject().SetActive(true);
    // Following would bring a poof after three seconds. Four seconds pass that moment, so a play
    // count of 0 shows that hiding cancelled it.
    StepSeconds(4);
    EXPECT_TRUE(monster.gameObject().ActiveSelf());
    EXPECT_EQ(Effect(monster, "Poof").PlayCount(), 0);
}

struct AttackKindCase {
    const char* label;
    MonsterAttackType attackType;
    bool ranged;
};

class MonsterAttackKindTest : public MonsterTest,
                              public ::testing::WithParamInterface<AttackKindCase> {};

TEST_P(MonsterAttackKindTest, EnteringAFightAddsTheBehaviourOfItsCatalogueKindOnce) {
    Monster& monster = Spawn(GetParam().attackType);
    Opponent& first = MakeOpponent(engine::Vec3(5, 0, 0));
    Opponent& second = MakeOpponent(engine::Vec3(-5, 0, 0));
    monster.SetTargetCharacter(&first);
    // The second call has to redirect the attack component that the first one added: the count
    // stays at one and the target becomes the second opponent.
    monster.SetTargetCharacter(&second);

    const engine::GameObject& object = monster.gameObject();
    EXPECT_EQ(object.GetComponents<RangedMonsterAttack>().size(), GetParam().ranged ? 1u : 0u);
    EXPECT_EQ(object.GetComponents<MeleeMonsterAttack>().size(), GetParam().ranged ? 0u : 1u);
    EXPECT_TRUE(object.GetComponent<engine::NavMeshAgent>()->Enabled());
    EXPECT_EQ(monster.AttackedCharacter(), &second);
    if (GetParam().ranged) {
        EXPECT_EQ(object.GetComponent<RangedMonsterAttack>()->AttackedCharacter(), &second);
        EXPECT_FLOAT_EQ(object.GetComponent<RangedMonsterAttack>()->Damage(), kDamage);
    } else {
        EXPECT_EQ(object.GetComponent<MeleeMonsterAttack>()->AttackedCharacter(), &second);
        EXPECT_FLOAT_EQ(object.GetComponent<MeleeMonsterAttack>()->Damage(), kDamage);
    }

    // The death must also reach the attack component, which answers IsDeath() for itself.
    monster.GetHit(100);
    EXPECT_TRUE(GetParam().ranged ? object.GetComponent<RangedMonsterAttack>()->IsDeath()
                                  : object.GetComponent<MeleeMonsterAttack>()->IsDeath());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MonsterAttackKindTest,
    ::testing::Values(AttackKindCase{"Ranged", MonsterAttackType::Ranged, true},
                      AttackKindCase{"Melee", MonsterAttackType::Melee, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(MonsterTest, AfterAWonFightItFollowsItsCharacterAtItsOffsetThenVanishes) {
    Monster& monster = Spawn();
    monster.transform().SetPosition(engine::Vec3(2, 0, 0));
    Opponent& leader = MakeOpponent(engine::Vec3(0));
    // The offset is fixed at this call: (2, 0, 0) from a leader at the origin. Once the leader
    // stands at z = 10 the goal is (2, 0, 10), so x must stay 2 throughout.
    monster.FollowCharacter(&leader);
    leader.transform().SetPosition(engine::Vec3(0, 0, 10));

    StepFrames(1);
    // A twelfth of the way (5 per second over a 60th of a second), walking.
    EXPECT_NEAR(monster.transform().Position().z, 10.0f / 12.0f, 1e-3f);
    EXPECT_TRUE(AnimatorOf(monster).IsTriggerSet("Move"));
    // Each frame closes a twelfth of the gap that is left, so after 150 more frames the rest is
    // far below the tolerance and the monster has changed from walking to idle.
    StepSeconds(2.5f);
    EXPECT_NEAR(monster.transform().Position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(monster.transform().Position().z, 10.0f, 1e-2f);
    EXPECT_TRUE(AnimatorOf(monster).IsTriggerSet("Idle"));
    EXPECT_FALSE(AnimatorOf(monster).IsTriggerSet("Move"));
    EXPECT_EQ(Effect(monster, "Poof").PlayCount(), 0);
    // Takes the time since FollowCharacter from about 2.5 s to just over 3 s, past the moment of
    // the vanish.
    StepSeconds(0.55f);
    EXPECT_EQ(Effect(monster, "Poof").PlayCount(), 1) << "vanishes after three seconds";
}

TEST_F(MonsterTest, FollowingTurnsTheShorterWayAndLevelsTheTilt) {
    Monster& monster = Spawn();
    monster.transform().SetEulerAngles(engine::Vec3(30, 350, 0));
    Opponent& leader = MakeOpponent(engine::Vec3(0));
    monster.FollowCharacter(&leader);  // both at the origin: no offset
    const float goalHeading = 10.0f;
    // Headings count from +z towards +x, so the sine goes to x and the cosine to z.
    leader.transform().SetPosition(
        engine::Vec3(std::sin(glm::radians(goalHeading)), 0, std::cos(glm::radians(goalHeading))) *
        100.0f);

    StepFrames(1);
    // One frame turns 5/60, a twelfth, of the way. From 350 to 10 degrees the shorter way is +20
    // through zero, giving about 351.7; the longer way would turn back by 340. The tilt falls from
    // 30 to 27.5.
    const float t = 5.0f / 60.0f;
    const engine::Vec3 angles = monster.transform().EulerAngles();
    EXPECT_NEAR(angles.y, 350.0f + 20.0f * t, 0.05f);
    EXPECT_NEAR(angles.x, 30.0f * (1 - t), 0.05f);
}

TEST_F(MonsterTest, EnteringAFightStopsFollowingAndCancelsTheVanish) {
    Monster& monster = Spawn();
    Opponent& leader = MakeOpponent(engine::Vec3(0));
    monster.FollowCharacter(&leader);
    StepSeconds(1);
    monster.SetTargetCharacter(&MakeOpponent(engine::Vec3(9, 0, 9)));
    const engine::Vec3 stood = monster.transform().Position();
    leader.transform().SetPosition(engine::Vec3(20, 0, 0));

    // With the second before the fight this makes 4 s since following began, past the three at
    // which the monster would have vanished.
    StepSeconds(3);
    EXPECT_EQ(monster.transform().Position(), stood);
    EXPECT_EQ(Effect(monster, "Poof").PlayCount(), 0);
    EXPECT_TRUE(monster.gameObject().ActiveSelf());
}

TEST(MonsterAnimatorControllerTest, EachTriggerClearsTheOthersButNeverDie) {
    engine::Scene scene;
    engine::GameObject& object = scene.CreateObject("Monster");
    engine::Animator& animator = object.AddComponent<engine::Animator>();
    MonsterAnimatorController& controller =
        object.AddComponent<MonsterAnimatorController>({&animator});

    controller.Attack();
    controller.Move();
    EXPECT_FALSE(animator.IsTriggerSet("Attack"));
    EXPECT_TRUE(animator.IsTriggerSet("Move"));
    // Die stays set when Idle comes after it, while Move is cleared, so Die and Idle are both set
    // at the end.
    controller.Die();
    controller.Idle();
    EXPECT_TRUE(animator.IsTriggerSet("Die"));
    EXPECT_TRUE(animator.IsTriggerSet("Idle"));
    EXPECT_FALSE(animator.IsTriggerSet("Move"));
}

}  // namespace
