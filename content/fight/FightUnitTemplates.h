#pragma once

#include <memory>
#include <string>

#include "catalogue/MonsterAttackType.h"
#include "content/fight/FightUnitsData.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Scene;
}  // namespace engine
namespace GameFrame {
class AudioDataManager;
}
namespace FightSystem::Monsters {
class Monster;
class MonstersController;
}  // namespace FightSystem::Monsters

namespace content {

/// Templates and parts of what fights on the arena: the lightning of a deployment and the
/// attack effects of the monsters.
namespace fight_templates {

/// A particle effect with its look, on a new child of parent at a local position.
engine::ParticleSystem& Effect(engine::Scene& scene, engine::GameObject& parent,
                               const std::string& name, const FightUnitsData::Effect& look,
                               const engine::Vec3& localPosition = engine::Vec3(0));
/// The deployment effect: a glowing trail with a bolt line back to its start, and a burst on
/// arrival.
engine::TemplatePtr Lightning(const FightUnitsData::Lightning& look,
                              const std::shared_ptr<GameFrame::AudioDataManager>& audio);
/// The attack effect a monster of the kind hands its attack behaviour, built on its root: a
/// strike burst in front of a melee monster, a projectile (hidden at rest) for a ranged one.
engine::ParticleSystem& AttackEffect(engine::Scene& scene, engine::GameObject& monster,
                                     MergeSystem::MonsterAttackType kind,
                                     const FightUnitsData& data);

/// The health bar of a monster, on a child of its root at that height over the feet; it shows
/// only while the monster fights.
void HealthBar(engine::Scene& scene, engine::GameObject& root,
               FightSystem::Monsters::Monster& monster, float height);

/// Marks every member of an army with a disc of its side's colour under its feet, so the two
/// armies of a fight are told apart at a glance.
void MarkArmy(engine::Scene& scene, const FightSystem::Monsters::MonstersController& army,
              const engine::Vec4& color, float size);

}  // namespace fight_templates
}  // namespace content
