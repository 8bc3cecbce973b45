#include "catalogue/MonsterData.h"

namespace MergeSystem {

int MonsterData::GetMaxLevelOfType(MonsterAttackType /*kind*/) {
    // Levels run from 0 to 9 for both kinds; the merge rule stops at 9.
    return 9;
}

}  // namespace MergeSystem
