#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "level_end/Arrow/MGSectorData.h"

namespace MG::Arrow {

class MGSectorController;

/// When a multiplier applies: two closed ranges of the arrow's horizontal anchored position,
/// one for each of the multiplier's sectors. x and y are the upper and lower bound of the first
/// range, z and w those of the second.
class MGSectorConditionData {
  public:
    MGSectorConditionData(std::shared_ptr<const MGSectorData> sectorData,
                          const engine::Vec4& conditionPosition)
        : _sectorData(std::move(sectorData)), _conditionPosition(conditionPosition) {}

    const std::shared_ptr<const MGSectorData>& SectorData() const { return _sectorData; }
    const engine::Vec4& ConditionPosition() const { return _conditionPosition; }

    /// Whether the position lies in one of the ranges (bounds included); the sector of the
    /// range met is marked. A position that is not a number meets no range.
    bool IsMetCondition(float position, MGSectorController* selectorFirstCondition,
                        MGSectorController* selectorSecondCondition) const;

  private:
    std::shared_ptr<const MGSectorData> _sectorData;
    engine::Vec4 _conditionPosition;
};

}  // namespace MG::Arrow
