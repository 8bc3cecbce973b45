/*
 * Tests a position against two closed ranges and marks the sector of the range that holds it. The
 * first range is tried first, so a position in both marks only the first sector.
 */
#include "level_end/Arrow/MGSectorConditionData.h"

#include "level_end/Arrow/MGSectorController.h"

namespace MG::Arrow {
namespace {

/// Comparisons with NaN are false, so a NaN position lies in no range.
bool InRange(float position, float upper, float lower) {
    // With upper 100 and lower 50, both 50 and 100 are inside and 101 is not.
    return position <= upper && position >= lower;
}

// A null sector is skipped; the condition still counts as met.
void Mark(MGSectorController* sector) {
    if (sector != nullptr) {
        sector->SetSelect(true);
    }
}

}  // namespace

bool MGSectorConditionData::IsMetCondition(float position,
                                           MGSectorController* selectorFirstCondition,
                                           MGSectorController* selectorSecondCondition) const {
    if (InRange(position, _conditionPosition.x, _conditionPosition.y)) {
        Mark(selectorFirstCondition);
        return true;
    }
    if (InRange(position, _conditionPosition.z, _conditionPosition.w)) {
        Mark(selectorSecondCondition);
        return true;
    }
    return false;
}

}  // namespace MG::Arrow
