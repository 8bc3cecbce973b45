#pragma once

#include <memory>
#include <vector>

#include "content/fight/FightData.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "fight/FightEvent.h"
#include "fight/LevelConfiguration.h"

namespace content {

/// The fight phase's data assets for one run: its data, the level configurations and the
/// templates every level copies (the enemy character, the heart). The fight counter and the
/// lightning are the fight units' (FightUnitsAssets). Made the first time a level asks.
class FightAssets : public engine::SceneService {
  public:
    explicit FightAssets(engine::Scene& scene);

    static FightAssets& Of(engine::Scene& scene) { return scene.Service<FightAssets>(); }

    const FightData& Data() const { return data_; }
    const std::shared_ptr<FightSystem::FightEvent>& FightCounter() const { return fightEvent_; }
    /// The configuration of a level template; one beyond the listed levels takes the last.
    std::shared_ptr<const LevelConfiguration> Configuration(int levelIndex) const;
    const engine::TemplatePtr& EnemyTemplate() const { return enemyTemplate_; }
    const engine::TemplatePtr& HeartTemplate() const { return heartTemplate_; }

  private:
    void BuildConfigurations(engine::Scene& scene);

    FightData data_;
    std::shared_ptr<FightSystem::FightEvent> fightEvent_;
    std::vector<std::shared_ptr<const LevelConfiguration>> configurations_;
    engine::TemplatePtr heartTemplate_;
    engine::TemplatePtr enemyTemplate_;
};

}  // namespace content
