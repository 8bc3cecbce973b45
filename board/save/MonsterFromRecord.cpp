/*
 * Turns a saved record into a monster object by looking up its template in the catalogue and
 * copying that into the scene. Both public functions share one lookup, so they agree on which
 * records have a template.
 */
#include "board/save/MonsterFromRecord.h"

#include "catalogue/MonsterData.h"
#include "catalogue/MonsterPoolScrObj.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "units/Monster.h"

namespace {

// Null without a pool, an entry or a template in the entry. Callers may therefore use
// data->Monster() unchecked on any result that is not null.
const MergeSystem::MonsterData* EntryOf(const MonsterSave& record,
                                        const MergeSystem::MonsterPoolScrObj* pool) {
    const MergeSystem::MonsterData* data = nullptr;
    if (!pool || !pool->TryGetMonsterData(record.MonsterType(), record.Level(), data) ||
        !data->Monster()) {
        return nullptr;
    }
    return data;
}

}  // namespace

// Does not look inside the template: MonsterFromRecord can still return null after a true here,
// when the template's root has no Monster.
bool CatalogueHasRecord(const MonsterSave& record, const MergeSystem::MonsterPoolScrObj* pool) {
    return EntryOf(record, pool) != nullptr;
}

FightSystem::Monsters::Monster* MonsterFromRecord(engine::Scene& scene, const MonsterSave& record,
                                                  const MergeSystem::MonsterPoolScrObj* pool,
                                                  const engine::Vec3& position) {
    using FightSystem::Monsters::Monster;
    const MergeSystem::MonsterData* data = EntryOf(record, pool);
    if (!data) {
        return nullptr;
    }
    const engine::Quat turned = engine::math::FromEuler(engine::Vec3(0, 180, 0));
    engine::GameObject& copy = scene.Instantiate(data->Monster(), position, turned);
    Monster* monster = copy.GetComponent<Monster>();
    if (!monster) {
        engine::Log::Error("The monster template " + data->Monster()->name +
                           " has no Monster on its root.");
        scene.DestroyImmediate(copy);
        return nullptr;
    }
    return monster;
}
