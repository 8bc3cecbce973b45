#pragma once

#include "engine/platform/Json.h"

namespace engine {
class Scene;
}

namespace app {

/// Whether the level's fight driver object is active: the fight phase runs.
bool FightPhaseRuns(const engine::Scene& scene);

/// The "fight" part of the game summary: the zone radius, the characters in a fight, the
/// enemies alive, the player and every enemy with their armies; null outside the fight phase.
engine::Json FightReport(const engine::Scene& scene);

}  // namespace app
