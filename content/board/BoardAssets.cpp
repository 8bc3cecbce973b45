/*
 * Loads the board data once and builds from it the marker, the damage text and the monster
 * catalogue. Entries and templates point at each other, so the catalogue is filled in a fixed
 * order: place an empty entry, make its template, then store the data.
 */
#include "content/board/BoardAssets.h"

#include <string>
#include <vector>

#include "content/board/BoardMonsterTemplates.h"
#include "content/frame/FrameData.h"

namespace content {

// Members are initialised in declaration order, so data_ is ready for the two templates. The
// catalogue waits for the body because its monsters need damageTextTemplate_, which is declared
// after pool_.
BoardAssets::BoardAssets(engine::Scene& /*scene*/)
    : data_(BoardData::Load(FrameData::ContentFolder())),
      damageTextTemplate_(board_templates::DamageText(data_.monsters)),
      markTemplate_(board_templates::Mark(data_.grid)) {
    BuildCatalogue();
}

void BoardAssets::BuildCatalogue() {
    std::vector<MergeSystem::MonsterPack> packs;
    for (const BoardData::MonsterKind& kind : data_.monsters.kinds) {
        MergeSystem::MonsterPack::Entries list;
        for (std::size_t level = 0; level < kind.levels.size(); ++level) {
            const BoardData::MonsterLevel& numbers = kind.levels[level];
            MergeSystem::MonsterDataScrObj& entry = entries_.emplace_back();
            // This is the template's name, such as Melee3 for level 3; the display name comes from
            // the data.
            const std::string name =
                std::string(MergeSystem::MonsterAttackTypeName(kind.kind)) + std::to_string(level);
            entry.SetMonsterData(MergeSystem::MonsterData(
                numbers.health, numbers.damage,
                board_templates::Monster(name, entry, kind, static_cast<int>(level), data_.monsters,
                                         damageTextTemplate_),
                kind.kind, numbers.name));
            // Appending in level order makes the list index equal to the level, which the pool's
            // lookup relies on.
            list.push_back(&entry);
        }
        packs.emplace_back(kind.kind, list);
    }
    pool_ = MergeSystem::MonsterPoolScrObj(packs);
}

}  // namespace content
