#pragma once

#include <memory>

#include "content/fight/FightUnitsData.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "fight/FightEvent.h"

namespace content {

/// The data assets of what fights, for one run: the fight units' data, the shared fight
/// counter and the lightning template. Made the first time a builder asks for them.
class FightUnitsAssets : public engine::SceneService {
  public:
    explicit FightUnitsAssets(engine::Scene& scene);

    static FightUnitsAssets& Of(engine::Scene& scene) { return scene.Service<FightUnitsAssets>(); }

    const FightUnitsData& Data() const { return data_; }
    /// The count of characters in a fight, shared by every character and the zone.
    const std::shared_ptr<FightSystem::FightEvent>& FightEvent() const { return fightEvent_; }
    /// A Lightning, copied once per deployed monster.
    const engine::TemplatePtr& LightningTemplate() const { return lightningTemplate_; }

  private:
    FightUnitsData data_;
    std::shared_ptr<FightSystem::FightEvent> fightEvent_;
    engine::TemplatePtr lightningTemplate_;
};

}  // namespace content
