#pragma once

#include <cstdint>

namespace GameFrame {

/// The data of one level template.
struct LevelData {
    /// The level's base coin reward, taken by the end-of-level page when the level loads.
    std::int32_t moneyToEarn = 0;
};

}  // namespace GameFrame
