#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/autoplay/FrameTimeHistogram.h"
#include "engine/platform/Json.h"

namespace app {

/// What the autoplay bot saw of the levels it played, and how fast the game ran for it: the
/// per-level progress lines, the closing summary and the same figures as JSON.
class AutoplayRecord {
  public:
    /// One level as the bot played it. Only game-clock figures: two runs with one seed give the
    /// same levels.
    struct Level {
        int number = 0;                ///< 1 for the first level the bot played.
        int levelIndex = 0;            ///< The stored level index the level was played at.
        std::string outcome;           ///< "won", "lost", "no fight" or "stuck".
        std::int64_t coinsBefore = 0;  ///< Coins when the board appeared.
        std::int64_t coinsAfter = 0;   ///< Coins once the next level was asked for.
        int armySize = 0;              ///< Monsters in the player's army at the fight's start.
        int armyStrength = 0;          ///< Their strength at the fight's start.
        int enemies = 0;               ///< Enemy characters in the arena.
        double gameSeconds = 0.0;
        std::int64_t frames = 0;
        /// The multiplier on show when the bot claimed on the end page; 0 when it continued.
        double claimMultiplier = 0.0;
        /// Whether the claim's break was watched to its end (else closed at once).
        bool breakWatched = false;
    };

    void AddLevel(const Level& level) { levels_.push_back(level); }
    void AddFrameSeconds(double seconds) { frameTimes_.Add(seconds); }
    /// A board visit's game seconds and the wall seconds the bot took over them.
    void AddBoardPhase(double gameSeconds, double wallSeconds);
    /// The process's resident memory once a level was played (levels in order).
    void AddResidentBytes(std::int64_t bytes) { residentBytes_.push_back(bytes); }
    /// The process's highest resident memory over the run.
    void SetPeakResidentBytes(std::int64_t bytes) { peakResidentBytes_ = bytes; }
    const std::vector<Level>& Levels() const { return levels_; }

    /// The level's progress line (no line break).
    static std::string ProgressLine(const Level& level);
    /// The closing line: wins, losses, coins at the end, wall seconds, simulated seconds per
    /// wall second (over the whole run, then over the board visits alone), the per-frame
    /// simulation time's median and 99th percentile, and the peak and last resident memory.
    std::string SummaryLine(double wallSeconds) const;
    /// The levels and the summary as one JSON document.
    engine::Json ToJson(double wallSeconds) const;

    int Count(const std::string& outcome) const;
    double GameSeconds() const;
    /// The fraction-th smallest frame time in milliseconds (0 without frames).
    double FrameMilliseconds(double fraction) const;
    /// Simulated seconds per wall second over the board visits (0 before any).
    double BoardPhaseSpeed() const;

  private:
    std::vector<Level> levels_;
    FrameTimeHistogram frameTimes_;
    double boardGameSeconds_ = 0.0;
    double boardWallSeconds_ = 0.0;
    std::vector<std::int64_t> residentBytes_;
    std::int64_t peakResidentBytes_ = 0;
};

}  // namespace app
