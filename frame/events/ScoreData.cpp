#include "frame/events/ScoreData.h"

#include <algorithm>

#include "engine/platform/Services.h"

namespace GameFrame {

std::int32_t ScoreData::Score() const {
    engine::Services* services = engine::Services::Current();
    // Coins never go below 0; a negative count in the file is read as none.
    return services == nullptr ? 0 : std::max(0, services->Settings().GetInt(SCORE_KEY_NAME, 0));
}

void ScoreData::SetScore(std::int32_t value) {
    _score = value;
    Save();
    OnScoreChanged.Raise(_score);
}

void ScoreData::Save() {
    if (engine::Services* services = engine::Services::Current()) {
        services->Settings().SetInt(SCORE_KEY_NAME, _score);
    }
}

}  // namespace GameFrame
