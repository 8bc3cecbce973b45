/*
 * Turns the figures gathered during a bot run into text and JSON. Totals are not stored: the
 * summary functions work out wins, game time and speeds from the level list and running sums each
 * time they are called. The run's wall time comes from the caller, so the summary line and the
 * JSON agree only when both get the same value. The peak memory must be set before either is
 * built, or it shows as 0.
 */
#include "app/autoplay/AutoplayRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {
namespace {

double Mebibytes(std::int64_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

}  // namespace

using engine::Json;

// Needs no stored state, so a level can be printed as soon as it is played.
std::string AutoplayRecord::ProgressLine(const Level& level) {
    char line[320];
    char claim[48];
    // A multiplier of 0 prints as "no claim", and breakWatched is then ignored. Otherwise %g drops
    // trailing zeros: 2.5 with a watched break gives "claim x2.5 watched", 3.0 gives "claim x3
    // watched".
    if (level.claimMultiplier > 0.0) {
        std::snprintf(claim, sizeof claim, "claim x%g %s", level.claimMultiplier,
                      level.breakWatched ? "watched" : "closed");
    } else {
        std::snprintf(claim, sizeof claim, "no claim");
    }
    // The 64-bit counts are cast to long long to match %lld on every platform. A line too long for
    // the buffer is cut short, not overrun.
    std::snprintf(line, sizeof line,
                  "level %d (index %d): %s, coins %lld -> %lld, %s, army %d strength %d, "
                  "enemies %d, %.2f game s, %lld frames",
                  level.number, level.levelIndex, level.outcome.c_str(),
                  static_cast<long long>(level.coinsBefore),
                  static_cast<long long>(level.coinsAfter), claim, level.armySize,
                  level.armyStrength, level.enemies, level.gameSeconds,
                  static_cast<long long>(level.frames));
    return line;
}

// The match is exact. Levels that ended "no fight" or "stuck" count as neither won nor lost, so
// those two can add up to less than the number of levels.
int AutoplayRecord::Count(const std::string& outcome) const {
    return static_cast<int>(std::count_if(levels_.begin(), levels_.end(), [&](const Level& level) {
        return level.outcome == outcome;
    }));
}

double AutoplayRecord::GameSeconds() const {
    double seconds = 0.0;
    for (const Level& level : levels_) {
        seconds += level.gameSeconds;
    }
    return seconds;
}

double AutoplayRecord::FrameMilliseconds(double fraction) const {
    return frameTimes_.Quantile(fraction) * 1000.0;
}

void AutoplayRecord::AddBoardPhase(double gameSeconds, double wallSeconds) {
    boardGameSeconds_ += gameSeconds;
    boardWallSeconds_ += wallSeconds;
}

// Divides the sums rather than averaging each visit's speed, so long visits weigh more: 10 game
// seconds in 1 wall second and 10 in 4 give 20 / 5 = 4, not 6.25.
double AutoplayRecord::BoardPhaseSpeed() const {
    return boardWallSeconds_ > 0.0 ? boardGameSeconds_ / boardWallSeconds_ : 0.0;
}

std::string AutoplayRecord::SummaryLine(double wallSeconds) const {
    // back() on an empty vector is undefined, so a run without levels reports 0.
    const std::int64_t coins = levels_.empty() ? 0 : levels_.back().coinsAfter;
    const double speed = wallSeconds > 0.0 ? GameSeconds() / wallSeconds : 0.0;
    const std::int64_t lastResident = residentBytes_.empty() ? 0 : residentBytes_.back();
    char line[384];
    std::snprintf(line, sizeof line,
                  "summary: %zu levels, won %d, lost %d, coins %lld, wall %.2f s, %.1f simulated s "
                  "per wall s, frame p50 %.3f ms p99 %.3f ms, board %.1f simulated s per wall s, "
                  "peak memory %.1f MiB, memory at the end %.1f MiB",
                  levels_.size(), Count("won"), Count("lost"), static_cast<long long>(coins),
                  wallSeconds, speed, FrameMilliseconds(0.5), FrameMilliseconds(0.99),
                  BoardPhaseSpeed(), Mebibytes(peakResidentBytes_), Mebibytes(lastResident));
    return line;
}

Json AutoplayRecord::ToJson(double wallSeconds) const {
    Json levels = Json::array();
    for (const Level& level : levels_) {
        levels.push_back(Json{{"number", level.number},
                              {"levelIndex", level.levelIndex},
                              {"outcome", level.outcome},
                              {"coinsBefore", level.coinsBefore},
                              {"coinsAfter", level.coinsAfter},
                              {"armySize", level.armySize},
                              {"armyStrength", level.armyStrength},
                              {"enemies", level.enemies},
                              {"gameSeconds", level.gameSeconds},
                              {"frames", level.frames},
                              {"claimMultiplier", level.claimMultiplier},
                              {"breakWatched", level.breakWatched}});
    }
    const double speed = wallSeconds > 0.0 ? GameSeconds() / wallSeconds : 0.0;
    // Memory stays in bytes here, with every level's sample in order; the summary line gives MiB
    // and only the last sample.
    return Json{{"levels", levels},
                {"summary", Json{{"levels", levels_.size()},
                                 {"won", Count("won")},
                                 {"lost", Count("lost")},
                                 {"coins", levels_.empty() ? 0 : levels_.back().coinsAfter},
                                 {"wallSeconds", wallSeconds},
                                 {"gameSeconds", GameSeconds()},
                                 {"simulatedSecondsPerWallSecond", speed},
                                 {"frameMillisecondsP50", FrameMilliseconds(0.5)},
                                 {"frameMillisecondsP99", FrameMilliseconds(0.99)},
                                 {"boardSimulatedSecondsPerWallSecond", BoardPhaseSpeed()},
                                 {"peakResidentBytes", peakResidentBytes_},
                                 {"residentBytesByLevel", residentBytes_}}}};
}

}  // namespace app
