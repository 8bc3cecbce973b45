#pragma once

#include <vector>

#include "engine/core/Scene.h"
#include "fight/Characters/Character.h"
#include "fight/Monsters/MonstersController.h"
#include "tests/fight/FightFixture.h"
#include "units/Monster.h"

namespace fight_testing {

/// One attacking monster outside any army, and an enemy character whose army stands shown at
/// chosen places.
class AttackFixture : public FightFixture {
  protected:
    static constexpr float kTargetHealth = 100;
    static constexpr float kDamage = 10;

    /// The enemy far from the fight, with one shown member per position, after their first frame.
    FightSystem::Characters::Character& Enemy(const std::vector<engine::Vec3>& positions) {
        const auto target =
            MonsterTemplate(MergeSystem::MonsterAttackType::Ranged, kTargetHealth, 1, "Target");
        FightSystem::Characters::Character& enemy = MakeCharacter("Enemy", {0, 0, -18});
        enemy.SetupMonsters(std::vector<engine::TemplatePtr>(positions.size(), target));
        for (std::size_t i = 0; i < positions.size(); ++i) {
            FightSystem::Monsters::Monster& member = Member(enemy, i);
            member.transform().SetPosition(positions[i]);
            member.gameObject().SetActive(true);
        }
        StepFrames(1);
        return enemy;
    }
    /// An attacker of the kind, shown at the position and set against the enemy.
    FightSystem::Monsters::Monster& Attacker(MergeSystem::MonsterAttackType kind,
                                             const engine::Vec3& position,
                                             FightSystem::Characters::Character& enemy) {
        FightSystem::Monsters::Monster& attacker =
            SpawnLoose(MonsterTemplate(kind, kTargetHealth, kDamage, "Attacker"), position);
        StepFrames(1);
        attacker.SetTargetCharacter(&enemy);
        return attacker;
    }
    static float HealthOf(FightSystem::Monsters::Monster& monster) {
        return static_cast<float>(monster.Health());
    }
};

}  // namespace fight_testing
