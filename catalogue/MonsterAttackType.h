#pragma once

#include <cstdint>
#include <optional>

namespace MergeSystem {

/// The monster kind. The numbers are the ones stored in the save file.
enum class MonsterAttackType : std::int32_t {
    Ranged = 0,  ///< Shoots at a random enemy monster from where it stands.
    Melee = 1,   ///< Walks to the nearest enemy monster and strikes.
};

/// "Ranged" or "Melee"; "Unknown" for a value outside the enum.
const char* MonsterAttackTypeName(MonsterAttackType kind);

/// The kind stored as this number, or nothing for a number that names no kind.
std::optional<MonsterAttackType> MonsterAttackTypeFromNumber(std::int64_t number);

}  // namespace MergeSystem
