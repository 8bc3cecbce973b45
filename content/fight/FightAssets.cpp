/*
 * Prepares what the fight needs from the loaded fight data: templates, and one shared
 * configuration per listed level with its enemy armies resolved to monster templates through the
 * board's pool. Levels then ask for a configuration by index.
 */
#include "content/fight/FightAssets.h"

#include <algorithm>

#include "catalogue/MonsterData.h"
#include "catalogue/MonsterPoolScrObj.h"
#include "content/board/BoardAssets.h"
#include "content/fight/FightTemplates.h"
#include "content/fight/FightUnitsAssets.h"
#include "content/frame/FrameData.h"

namespace content {

// The heart template is made before the enemy template, which takes it; the member order in the
// class must keep this.
FightAssets::FightAssets(engine::Scene& scene)
    : data_(FightData::Load(FrameData::ContentFolder())),
      fightEvent_(FightUnitsAssets::Of(scene).FightEvent()),
      heartTemplate_(fight_templates::Heart(data_)),
      enemyTemplate_(fight_templates::Enemy(data_, fightEvent_, heartTemplate_,
                                            FightUnitsAssets::Of(scene).LightningTemplate())) {
    BuildConfigurations(scene);
}

void FightAssets::BuildConfigurations(engine::Scene& scene) {
    const MergeSystem::MonsterPoolScrObj* pool = BoardAssets::Of(scene).MonsterPool();
    for (const FightData::Level& level : data_.levels) {
        std::vector<EnemyStruct> enemies;
        for (const std::vector<FightData::ArmyMonster>& army : level.enemies) {
            EnemyStruct enemy;
            for (const FightData::ArmyMonster& member : army) {
                const MergeSystem::MonsterData* entry = nullptr;
                // A kind and level that the pool lacks, or that has no template, is left out.
                if (pool->TryGetMonsterData(member.kind, member.level, entry) && entry->Monster()) {
                    enemy.monsters.push_back(entry->Monster());
                }
            }
            // Added even when empty, so armies keep their positions in the list.
            enemies.push_back(std::move(enemy));
        }
        configurations_.push_back(std::make_shared<const LevelConfiguration>(
            std::move(enemies), level.isStartLevel, level.startPosition, level.startRotation));
    }
}

std::shared_ptr<const LevelConfiguration> FightAssets::Configuration(int levelIndex) const {
    if (configurations_.empty()) {
        return nullptr;
    }
    // Without the check above, this would be -1 and the clamp bounds would be reversed.
    const auto last = static_cast<int>(configurations_.size()) - 1;
    return configurations_[static_cast<std::size_t>(std::clamp(levelIndex, 0, last))];
}

}  // namespace content
