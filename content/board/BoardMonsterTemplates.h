#pragma once

#include <string>

#include "catalogue/MonsterDataScrObj.h"
#include "content/board/BoardData.h"
#include "engine/core/Template.h"

namespace content {

/// Templates of the monster objects: the body the board shows and the army fights with.
namespace board_templates {

/// A monster of one kind and level: the Monster with its collider on the "Monster" layer, its
/// walking agent (off until a fight), animation triggers, visible model and effects.
engine::TemplatePtr Monster(const std::string& name, const MergeSystem::MonsterDataScrObj& entry,
                            const BoardData::MonsterKind& kind, int level,
                            const BoardData::Monsters& look, const engine::TemplatePtr& damageText);
/// The floating number of a hit.
engine::TemplatePtr DamageText(const BoardData::Monsters& look);
/// The marker under every cell.
engine::TemplatePtr Mark(const BoardData::Grid& grid);

}  // namespace board_templates
}  // namespace content
