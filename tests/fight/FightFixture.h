#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/MonsterAttackType.h"
#include "catalogue/MonsterDataScrObj.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "fight/Characters/Character.h"
#include "fight/FightEvent.h"
#include "frame/reward/RewardFlyingEvent.h"
#include "tests/support/SceneFixture.h"

namespace FightSystem::Monsters {
class Monster;
class MonstersController;
}  // namespace FightSystem::Monsters
namespace FightSystem::General {
class VisionArea;
}

namespace fight_testing {

/// A character of the tests: the base behaviour, with its two fight ends reachable.
class TestCharacter : public FightSystem::Characters::Character {
  public:
    using Character::LoseFight;
    using Character::WinFight;
};

/// Monsters, characters with armies and vision spheres, lightnings and an optional walkable
/// floor, as the fight content builds them but with numbers the tests choose.
class FightFixture : public testing_support::SceneFixture {
  protected:
    static constexpr float kVisionRadius = 4.0f;
    static constexpr float kLightningFlight = 0.5f;
    static constexpr float kLightningLife = 1.0f;

    FightFixture();

    /// A monster template of one kind with its own catalogue entry.
    engine::TemplatePtr MonsterTemplate(MergeSystem::MonsterAttackType kind, float maxHealth,
                                        float damage, const std::string& name = "Monster");
    /// A character with an army controller and a vision sphere, under the arena object; the
    /// player's character when player is true.
    FightSystem::Characters::Character& MakeCharacter(const std::string& name,
                                                      const engine::Vec3& position,
                                                      bool player = false,
                                                      float visionRadius = kVisionRadius);
    /// A 40 by 40 floor at y = 0 with a nav mesh, and obstacle boxes when given.
    void BuildFloor(const std::vector<engine::Vec3>& obstacles = {});

    static FightSystem::Monsters::MonstersController& Army(
        FightSystem::Characters::Character& character);
    static FightSystem::General::VisionArea& Vision(FightSystem::Characters::Character& character);
    /// A monster of the army's living list, or of all members with all true.
    static FightSystem::Monsters::Monster& Member(FightSystem::Characters::Character& character,
                                                  std::size_t index);
    /// A monster made from a template and shown, outside any army.
    FightSystem::Monsters::Monster& SpawnLoose(const engine::TemplatePtr& monster,
                                               const engine::Vec3& position);
    /// Every live object in the arena whose name starts with the text.
    std::vector<engine::GameObject*> ArenaObjects(const std::string& prefix) const;

    /// Shared as the content shares its data assets; the references name them in the tests.
    std::shared_ptr<FightSystem::FightEvent> fightCounter =
        std::make_shared<FightSystem::FightEvent>();
    FightSystem::FightEvent& fightEvent = *fightCounter;
    std::shared_ptr<GameFrame::RewardFlyingEvent> rewardChannel =
        std::make_shared<GameFrame::RewardFlyingEvent>();
    GameFrame::RewardFlyingEvent& rewardEvent = *rewardChannel;
    engine::GameObject* arena = nullptr;
    engine::TemplatePtr lightningTemplate;
    engine::TemplatePtr damageTextTemplate;

  private:
    std::deque<MergeSystem::MonsterDataScrObj> entries_;
};

}  // namespace fight_testing
