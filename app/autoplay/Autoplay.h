#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "app/autoplay/AutoplayRecord.h"
#include "app/driver/AutomationDriver.h"
#include "engine/core/Math.h"
#include "engine/platform/Json.h"

namespace app {

class GameApp;

/// A bot that plays levels as a player would, only through the automation driver's commands
/// (taps, drags, the joystick) and its "state" summary: on the board it merges equal monsters
/// and buys while it can, then starts the fight; in the arena it walks toward the nearest enemy
/// or pickup inside the zone and keeps off the rim; on the end page it claims (at a moment of
/// the arrow's sweep that the level's number decides) and watches the reward break to its end,
/// or closes it at once when told to skip breaks.
class Autoplay {
  public:
    /// The longest a level may take on the game clock before the bot gives up on it.
    static constexpr double kMaxLevelSeconds = 900.0;

    /// What the bot does on the end page.
    enum class EndPagePlay {
        ClaimAndWatch,  ///< Claims and watches the break to its end.
        ClaimAndClose,  ///< Claims and closes the break at once.
        Continue,       ///< Taps the continue button.
    };

    explicit Autoplay(GameApp& game, EndPagePlay endPage = EndPagePlay::ClaimAndWatch);

    /// Plays the levels, writing a progress line a level and the summary to out, and the same
    /// as JSON to reportFile when one is named. Answers the exit status (0; 1 when the report
    /// cannot be written).
    int Run(int levels, std::ostream& out, const std::string& reportFile);
    /// While set, hears every level once it is played, before the next begins (the game is
    /// still up: tests look at what it holds between levels).
    void SetLevelObserver(std::function<void(const AutoplayRecord::Level&)> observer) {
        levelObserver_ = std::move(observer);
    }

  private:
    /// Plays one level; the board visit's timing goes to record.
    AutoplayRecord::Level PlayLevel(int number, AutoplayRecord& record);
    void PlayBoard();
    bool MergeOnePair();
    bool BuyOne();
    void ClosePanel();
    /// The board's cells, found by asking for cells along its two sides.
    int CountCells();
    /// Taps the start button and waits for the arena; false when no fight begins.
    bool StartFight();
    /// Walks the arena until the end page opens; answers the outcome.
    std::string PlayFight(AutoplayRecord::Level& level, double startTime);
    void Steer(const engine::Json& fight);
    std::optional<engine::Vec2> TargetOf(const engine::Json& fight, const engine::Vec2& player,
                                         float zoneRadius) const;
    void HoldJoystick(const engine::Vec2& direction);
    void LetGoOfJoystick();
    /// Claims on the end page and sits out the break, or continues when no claim takes input;
    /// answers whether the next level's board appeared.
    bool ClaimAfterEnd(AutoplayRecord::Level& level);
    /// Waits for the reward break to end, or closes it at once when breaks are skipped.
    void SitOutBreak(AutoplayRecord::Level& level);

    engine::Json Send(const engine::Json& command);
    engine::Json State();
    void Step(int frames);

    GameApp& game_;
    AutomationDriver driver_;
    std::function<void(const AutoplayRecord::Level&)> levelObserver_;
    /// Drags of equal monsters (kind, level) that merged nothing in this board visit.
    std::map<std::pair<std::string, int>, int> mergeFailures_;
    int cells_ = 0;
    bool fingerDown_ = false;
    EndPagePlay endPage_ = EndPagePlay::ClaimAndWatch;
    // Getting unstuck from an obstacle: where the player stood a while ago, and how many more
    // steering ticks go sideways.
    std::optional<engine::Vec2> lastPosition_;
    int stillTicks_ = 0;
    int sidestepTicks_ = 0;
};

}  // namespace app
