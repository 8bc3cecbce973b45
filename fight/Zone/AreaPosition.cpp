#include "fight/Zone/AreaPosition.h"

#include "engine/core/Transform.h"
#include "fight/Zone/BattleRoyale.h"

namespace FightSystem {

void AreaPosition::Update() {
    const BattleRoyale* zone = _battleRoyale.Get();
    if (zone == nullptr) {
        return;
    }
    const engine::Vec3 position = transform().Position();
    if (zone->PointInRange(position)) {
        return;
    }
    const float distance = glm::length(position);
    // The origin itself has no direction to be moved along; it stays.
    if (distance > 0.0f) {
        transform().SetPosition(position / distance * (zone->CurrentRadius() - kRimInset));
    }
}

}  // namespace FightSystem
