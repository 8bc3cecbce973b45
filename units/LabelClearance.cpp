#include "units/LabelClearance.h"

#include <algorithm>

#include "engine/platform/Camera.h"

namespace FightSystem::Monsters {

void LabelClearance::SetRows(float top, float bottom) {
    _top = std::clamp(top, 0.0f, 0.5f);
    _bottom = std::clamp(bottom, 0.0f, 0.5f);
}

bool LabelClearance::IsClear(float bottomY, float topY) const {
    const float height = engine::Camera::ScreenSize().y;
    if (topY > height * (1.0f - _top)) {
        return false;
    }
    return !_bottomTaken || bottomY >= height * _bottom;
}

}  // namespace FightSystem::Monsters
