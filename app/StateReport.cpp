#include "app/StateReport.h"

#include "app/GameApp.h"
#include "engine/core/Log.h"

namespace app {

using engine::Json;

Json StateReport::Build() {
    const engine::FrameClock& clock = game_.Scene().Clock();
    Json log = Json::array();
    for (const std::string& line : engine::Log::TakeNew()) {
        log.push_back(line);
    }
    return Json{
        {"ok", true},
        {"frame", clock.FrameCount()},
        {"time", clock.Time()},
        {"realtime", clock.RealTime()},
        {"coins", nullptr},
        {"localCoins", nullptr},
        {"levelIndex", nullptr},
        {"page", nullptr},
        {"phase", nullptr},
        {"board", nullptr},
        {"busyCells", nullptr},
        {"shop", nullptr},
        {"fight", nullptr},
        {"endPage", nullptr},
        {"newMonsterPanel", nullptr},
        {"tutorial", nullptr},
        {"settings", nullptr},
        {"sounds", Sounds()},
        {"haptics", Haptics()},
        {"log", log},
    };
}

Json StateReport::Sounds() {
    // The game's sound catalogue reports its play operations once it exists.
    return Json::array();
}

Json StateReport::Haptics() {
    // The game's haptic impacts are reported once the game frame gives them.
    return Json::array();
}

}  // namespace app
