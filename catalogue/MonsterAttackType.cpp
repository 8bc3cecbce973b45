/*
 * Turns kinds into fixed names and stored numbers back into kinds, accepting a number only when it
 * equals one of the two enum values.
 */
#include "catalogue/MonsterAttackType.h"

namespace MergeSystem {

const char* MonsterAttackTypeName(MonsterAttackType kind) {
    switch (kind) {
        case MonsterAttackType::Ranged:
            return "Ranged";
        case MonsterAttackType::Melee:
            return "Melee";
    }
    return "Unknown";
}

std::optional<MonsterAttackType> MonsterAttackTypeFromNumber(std::int64_t number) {
    // Comparing in 64 bits keeps a number such as 4294967296 from being narrowed to 0 and taken
    // for Ranged.
    if (number == static_cast<std::int64_t>(MonsterAttackType::Ranged)) {
        return MonsterAttackType::Ranged;
    }
    if (number == static_cast<std::int64_t>(MonsterAttackType::Melee)) {
        return MonsterAttackType::Melee;
    }
    return std::nullopt;
}

}  // namespace MergeSystem
