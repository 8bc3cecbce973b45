/*
 * Plays the fight test scene from start to finish and checks both its result and its effects. The
 * test steps frame by frame until one of the two characters is dead, noting on the way whether
 * lightning, strikes, projectiles and damage numbers appeared. It then checks that the fight has
 * ended for both and that the loser cries and has no monsters left.
 */
#include <gtest/gtest.h>

#include "demo/FightTestScene.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleSystem.h"
#include "fight/Characters/Character.h"
#include "fight/Effects/Lightning.h"
#include "fight/Monsters/MonstersController.h"
#include "tests/support/SceneFixture.h"
#include "units/DamageText.h"
#include "units/Monster.h"

namespace {

using FightSystem::Characters::Character;

class FightTestSceneTest : public testing_support::SceneFixture {
  protected:
    Character& Fighter(const char* name) {
        return *scene().FindObject(name)->GetComponent<Character>();
    }
    /// Whether any effect below the arena whose object has this name plays.
    bool Playing(const char* name) {
        for (auto* effect : scene().FindObjectsOfType<engine::ParticleSystem>()) {
            if (effect->gameObject().Name() == name && effect->IsPlaying()) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(FightTestSceneTest, TheFightRunsToOneWinnerShowingItsEffectsOnTheWay) {
    // Seeded before the scene is built, so random numbers drawn while building repeat as well.
    engine::Random::Global().Seed(5);
    content::BuildFightTestScene(scene());
    Character& first = Fighter("FirstCharacter");
    Character& second = Fighter("SecondCharacter");
    bool lightning = false;
    bool strike = false;
    bool projectile = false;
    bool damage = false;
    // The cap of 7200 frames, two minutes at 60 frames a second, keeps a fight that never ends
    // from hanging the test.
    for (int frame = 0; frame < 60 * 120 && first.IsAlife() && second.IsAlife(); ++frame) {
        StepFrames(1);
        // Effects are short-lived, so they are looked for after every frame and the flag stays set
        // once one was seen.
        lightning =
            lightning || !scene().FindObjectsOfType<FightSystem::Effects::Lightning>().empty();
        strike = strike || Playing("StrikeParticle");
        projectile = projectile || Playing("Projectile");
        damage = damage || !scene().FindObjectsOfType<FightSystem::Monsters::DamageText>().empty();
    }
    // Fails when both are dead and also when the frame cap was reached with both alive.
    EXPECT_NE(first.IsAlife(), second.IsAlife()) << "one winner";
    EXPECT_FALSE(first.IsFight());
    EXPECT_FALSE(second.IsFight());
    EXPECT_TRUE(lightning);
    EXPECT_TRUE(strike);
    EXPECT_TRUE(projectile);
    EXPECT_TRUE(damage);
    Character& loser = first.IsAlife() ? second : first;
    EXPECT_TRUE(
        loser.transform().Find("CryParticle")->GetComponent<engine::ParticleSystem>()->IsPlaying());
    EXPECT_TRUE(loser.MonstersController()->ActiveMonsters().empty());
    StepSeconds(6);  // the winner's army follows, withdraws, and nothing is left running wild
}

}  // namespace
