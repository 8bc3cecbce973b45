#pragma once

#include <memory>

#include "content/fight/FightData.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace FightSystem {
class FightEvent;
}
namespace FightSystem::Characters {
class Character;
}
namespace engine {
class ParticleSystem;
}
class AnimatorController;

/// Builders of the fight's templates and of the parts every character shares.
namespace content::fight_templates {

/// The heart an enemy leaves at its death.
engine::TemplatePtr Heart(const FightData& data);
/// The enemy character: agent, skins, vision sphere, heart, off-screen indicator, stats panel.
engine::TemplatePtr Enemy(const FightData& data,
                          const std::shared_ptr<FightSystem::FightEvent>& fightEvent,
                          const engine::TemplatePtr& heart, const engine::TemplatePtr& lightning);

/// One look of a character on its own object under root: body, accent and the portrait.
engine::GameObject& BuildSkin(engine::Scene& scene, engine::GameObject& root,
                              const std::string& name, const FightData::Skin& skin);
/// What a character's own authoring refers to among its parts.
struct FighterParts {
    engine::ParticleSystem* cry = nullptr;
    AnimatorController* animation = nullptr;
};
/// The vision sphere, the army controller (its monsters marked with armyColor), the animation
/// triggers, the cry effect and a ground ring of a character whose root carries the character
/// component.
FighterParts BuildFighterParts(engine::Scene& scene, engine::GameObject& root,
                               FightSystem::Characters::Character& character, const FightData& data,
                               const engine::TemplatePtr& lightning, const engine::Vec4& armyColor);
/// The panel above a character with its army's health and strength.
void BuildStatsPanel(engine::Scene& scene, engine::GameObject& root,
                     FightSystem::Characters::Character& character, const FightData& data);
/// The panel above a character that shows its army's health after a heal.
void BuildHealthPanel(engine::Scene& scene, engine::GameObject& root,
                      FightSystem::Characters::Character& character, const FightData& data);

}  // namespace content::fight_templates
