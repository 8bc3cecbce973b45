#pragma once

#include "board/save/MonsterSave.h"
#include "engine/core/Math.h"

namespace engine {
class Scene;
}
namespace FightSystem::Monsters {
class Monster;
}
namespace MergeSystem {
class MonsterPoolScrObj;
}

/// The one way the board makes a monster object for a record: a copy of the catalogue's template
/// for the record's kind and level, at position, turned 180 degrees about the vertical axis (its
/// front to the camera), without a parent, initialised with the record's level and kind. Null
/// when the catalogue has no such entry, or its template carries no Monster on its root (then
/// the copy is destroyed again and an error is logged).
FightSystem::Monsters::Monster* MonsterFromRecord(engine::Scene& scene, const MonsterSave& record,
                                                  const MergeSystem::MonsterPoolScrObj* pool,
                                                  const engine::Vec3& position);

/// Whether the catalogue has a template for the record's kind and level.
bool CatalogueHasRecord(const MonsterSave& record, const MergeSystem::MonsterPoolScrObj* pool);
