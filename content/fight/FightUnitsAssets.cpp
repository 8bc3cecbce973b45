/*
 * Loads the fight units' data and prepares the fight counter and lightning template that the
 * builders share.
 */
#include "content/fight/FightUnitsAssets.h"

#include "content/fight/FightUnitTemplates.h"
#include "content/frame/FrameAssets.h"
#include "content/frame/FrameData.h"

namespace content {

// Members initialise in declaration order, so data_ must stay declared before lightningTemplate_,
// which reads it.
FightUnitsAssets::FightUnitsAssets(engine::Scene& scene)
    : data_(FightUnitsData::Load(FrameData::ContentFolder())),
      fightEvent_(std::make_shared<FightSystem::FightEvent>()),
      lightningTemplate_(
          fight_templates::Lightning(data_.lightning, FrameAssets::Of(scene).audioDataManager)) {}

}  // namespace content
