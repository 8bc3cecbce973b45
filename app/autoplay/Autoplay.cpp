#include "app/autoplay/Autoplay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <ostream>

#include "app/modes/GameApp.h"
#include "engine/platform/ProcessMemory.h"

namespace app {
namespace {

using engine::Json;
using engine::Vec2;

/// Frames between two looks at the arena: a tenth of a second.
constexpr int kSteerFrames = 6;
/// Frames of the end page arrow's sweep there and back (2.4 s); the claim's moment steps
/// through it.
constexpr int kSweepFrames = 144;
constexpr int kClaimFrameStride = 37;
/// The longest reward break the bot sits out, in steering ticks (30 s).
constexpr int kMaxBreakTicks = 300;
/// Frames a merge takes before its new-monster panel may show.
constexpr int kMergeFrames = 70;
/// Within this distance of the zone's rim the bot turns back toward the centre.
constexpr float kRimMargin = 3.0f;
/// Targets closer than this to the rim are left alone.
constexpr float kTargetMargin = 1.5f;
/// Steering ticks without moving that count as stuck, and ticks spent going round.
constexpr int kStuckTicks = 8;
constexpr int kSidestepTicks = 6;
/// Board moves in one visit at most (each buys or merges one monster).
constexpr int kMaxBoardMoves = 200;
/// The bot looks for board cells up to this many along each side.
constexpr int kMaxGridSide = 16;
/// Drags tried on one kind and level before the bot takes its monsters as unmergeable (the
/// top level merges no further).
constexpr int kMaxMergeTries = 6;

Json Command(const char* name) {
    return Json{{"cmd", name}};
}

Json Named(const char* command, const std::string& name) {
    return Json{{"cmd", command}, {"name", name}};
}

Json Cell(const Json& record) {
    return Json{{"cell", Json::array({record["x"], record["z"]})}};
}

bool IsTrue(const Json& value) {
    return value.is_boolean() && value.get<bool>();
}

int IntOf(const Json& value) {
    return value.is_number() ? value.get<int>() : 0;
}

/// The x and z of a [x, y, z] position: the arena's floor plane.
Vec2 Flat(const Json& position) {
    return Vec2(position[0].get<float>(), position[2].get<float>());
}

/// The records of the board grouped by kind and level, lowest level first.
std::map<std::pair<int, std::string>, std::vector<Json>> Groups(const Json& board) {
    std::map<std::pair<int, std::string>, std::vector<Json>> groups;
    if (board.is_array()) {
        for (const Json& record : board) {
            groups[{record["level"].get<int>(), record["kind"].get<std::string>()}].push_back(
                record);
        }
    }
    return groups;
}

Vec2 Rotated(const Vec2& v, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return Vec2(v.x * c - v.y * s, v.x * s + v.y * c);
}

}  // namespace

Autoplay::Autoplay(GameApp& game, EndPagePlay endPage)
    : game_(game), driver_(game), endPage_(endPage) {}

int Autoplay::Run(int levels, std::ostream& out, const std::string& reportFile) {
    AutoplayRecord record;
    game_.SetFrameTimeSink([&record](double seconds) { record.AddFrameSeconds(seconds); });
    const auto started = std::chrono::steady_clock::now();
    Step(1);  // the first frame loads the first level
    for (int number = 1; number <= levels; ++number) {
        const AutoplayRecord::Level level = PlayLevel(number, record);
        record.AddLevel(level);
        record.AddResidentBytes(engine::ProcessMemory::CurrentResidentBytes());
        out << AutoplayRecord::ProgressLine(level) << '\n' << std::flush;
        if (levelObserver_) {
            levelObserver_(level);
        }
        if (level.outcome != "won" && level.outcome != "lost") {
            break;  // the bot cannot go on from here
        }
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    game_.SetFrameTimeSink(nullptr);
    record.SetPeakResidentBytes(engine::ProcessMemory::PeakResidentBytes());
    out << record.SummaryLine(wall) << '\n' << std::flush;
    game_.Shutdown();
    if (reportFile.empty()) {
        return 0;
    }
    std::ofstream file(reportFile);
    file << engine::json::Dump(record.ToJson(wall), 2) << '\n';
    if (!file) {
        std::cerr << "mergelings: cannot write the report " << reportFile << "\n";
        return 1;
    }
    return 0;
}

AutoplayRecord::Level Autoplay::PlayLevel(int number, AutoplayRecord& record) {
    AutoplayRecord::Level level;
    level.number = number;
    const Json start = State();
    const double startTime = start["time"].get<double>();
    const std::int64_t startFrame = start["frame"].get<std::int64_t>();
    level.levelIndex = IntOf(start["levelIndex"]);
    level.coinsBefore = IntOf(start["coins"]);
    const auto boardStarted = std::chrono::steady_clock::now();
    PlayBoard();
    record.AddBoardPhase(
        State()["time"].get<double>() - startTime,
        std::chrono::duration<double>(std::chrono::steady_clock::now() - boardStarted).count());
    if (!StartFight()) {
        level.outcome = "no fight";
        level.armySize = static_cast<int>(State()["board"].size());
    } else {
        level.outcome = PlayFight(level, startTime);
        if (!ClaimAfterEnd(level)) {
            level.outcome = "stuck";
        }
    }
    const Json end = State();
    level.coinsAfter = IntOf(end["coins"]);
    level.gameSeconds = end["time"].get<double>() - startTime;
    level.frames = end["frame"].get<std::int64_t>() - startFrame;
    return level;
}

void Autoplay::PlayBoard() {
    mergeFailures_.clear();
    cells_ = 0;  // a level may bring another board
    for (int move = 0; move < kMaxBoardMoves; ++move) {
        ClosePanel();
        if (!MergeOnePair() && !BuyOne()) {
            break;
        }
    }
    ClosePanel();
}

bool Autoplay::MergeOnePair() {
    const Json board = State()["board"];
    for (const auto& [key, records] : Groups(board)) {
        const auto& [level, kind] = key;
        int& failures = mergeFailures_[{kind, level}];
        // A drop can land on a monster standing in front of the cell on the screen; the next
        // try takes another pair or the other direction.
        const int pairs = static_cast<int>(records.size() * (records.size() - 1));
        if (records.size() < 2 || failures >= std::min(pairs, kMaxMergeTries)) {
            continue;
        }
        const int from = failures % static_cast<int>(records.size());
        const int to = (from + 1 + failures / static_cast<int>(records.size())) %
                       static_cast<int>(records.size());
        Send(Json{{"cmd", "drag"}, {"from", Cell(records[from])}, {"to", Cell(records[to])}});
        if (State()["board"].size() >= board.size()) {
            ++failures;
            return true;  // the board may have changed all the same: look again
        }
        Step(kMergeFrames);
        return true;
    }
    return false;
}

bool Autoplay::BuyOne() {
    const Json state = State();
    const auto groups = Groups(state["board"]);
    // A lone monster of a kind at the bought level waits for its pair; else the rarer kind.
    const Json* best = nullptr;
    int bestScore = std::numeric_limits<int>::max();
    for (const Json& button : state["shop"]) {
        if (!IsTrue(button["visible"]) || !IsTrue(button["affordable"])) {
            continue;
        }
        const std::string kind = button["kind"].get<std::string>();
        const auto pair = groups.find({button["level"].get<int>(), kind});
        const bool completesPair = pair != groups.end() && pair->second.size() % 2 == 1;
        int ofKind = 0;
        for (const auto& [key, records] : groups) {
            ofKind += key.second == kind ? static_cast<int>(records.size()) : 0;
        }
        const int score = completesPair ? -1 : ofKind;
        if (score < bestScore) {
            bestScore = score;
            best = &button;
        }
    }
    // The last free cell is kept for a monster that pairs at once: a board of unequal monsters
    // with no free cell could never merge again.
    const int freeCells = CountCells() - static_cast<int>(state["board"].size());
    if (best == nullptr || freeCells < 1 || (freeCells == 1 && bestScore >= 0)) {
        return false;
    }
    Send(Named("tap", (*best)["name"].get<std::string>()));
    return State()["board"].size() > state["board"].size();  // false: the board is full
}

int Autoplay::CountCells() {
    if (cells_ > 0) {
        return cells_;
    }
    auto found = [this](int x, int z) {
        return IsTrue(Send(Json{{"cmd", "find"}, {"cell", Json::array({x, z})}})["found"]);
    };
    int columns = 0;
    while (columns < kMaxGridSide && found(columns, 0)) {
        ++columns;
    }
    int rows = 0;
    while (rows < kMaxGridSide && found(0, rows)) {
        ++rows;
    }
    cells_ = columns * rows;
    return cells_;
}

void Autoplay::ClosePanel() {
    if (IsTrue(State()["newMonsterPanel"]["shown"])) {
        Send(Named("tap", "NewMonsterPanel"));
        Step(2);
    }
}

bool Autoplay::StartFight() {
    if (!IsTrue(Send(Named("find", "StartButton"))["found"])) {
        return false;
    }
    Send(Named("tap", "StartButton"));
    for (int tick = 0; tick < 20; ++tick) {
        if (State()["phase"] == "fight") {
            return true;
        }
        Step(kSteerFrames);
    }
    return false;
}

std::string Autoplay::PlayFight(AutoplayRecord::Level& level, double startTime) {
    fingerDown_ = false;
    lastPosition_.reset();
    stillTicks_ = 0;
    sidestepTicks_ = 0;
    bool counted = false;
    for (;;) {
        const Json state = State();
        if (state["time"].get<double>() - startTime > kMaxLevelSeconds) {
            break;
        }
        const Json& page = state["endPage"];
        if (page.is_object() && IsTrue(page["open"])) {
            LetGoOfJoystick();
            return IsTrue(page["win"]) ? "won" : "lost";
        }
        const Json& fight = state["fight"];
        if (fight.is_object() && fight["player"].is_object()) {
            if (!counted) {
                const Json& army = fight["player"]["army"];
                level.armySize = IntOf(army["alive"]);
                level.armyStrength = IntOf(army["strength"]);
                level.enemies = static_cast<int>(fight["enemies"].size());
                counted = true;
            }
            Steer(fight);
        }
        Step(kSteerFrames);
    }
    LetGoOfJoystick();
    return "stuck";
}

void Autoplay::Steer(const Json& fight) {
    const Json& player = fight["player"];
    if (!IsTrue(player["alive"]) || IsTrue(player["inFight"])) {
        LetGoOfJoystick();  // a fight takes the joystick away
        lastPosition_.reset();
        return;
    }
    const Vec2 at = Flat(player["position"]);
    const float radius = fight["zoneRadius"].is_number() ? fight["zoneRadius"].get<float>()
                                                         : std::numeric_limits<float>::max();
    const std::optional<Vec2> target = TargetOf(fight, at, radius);
    Vec2 direction = target ? *target - at : -at;
    if (glm::length(direction) < 1e-3f) {
        LetGoOfJoystick();
        return;
    }
    direction = glm::normalize(direction);
    // Near the rim the centre pulls harder the closer the rim is.
    const float fromCentre = glm::length(at);
    if (fromCentre > radius - kRimMargin && fromCentre > 1e-3f) {
        const float pull = std::min((fromCentre - (radius - kRimMargin)) / kRimMargin, 1.0f);
        direction = glm::normalize(direction * (1.0f - pull) - at / fromCentre * (pull + 0.01f));
    }
    // Standing still while steering: an obstacle is in the way, so go round it for a while.
    if (lastPosition_ && glm::length(at - *lastPosition_) < 0.02f) {
        if (++stillTicks_ >= kStuckTicks) {
            sidestepTicks_ = kSidestepTicks;
            stillTicks_ = 0;
        }
    } else {
        stillTicks_ = 0;
    }
    lastPosition_ = at;
    if (sidestepTicks_ > 0) {
        --sidestepTicks_;
        direction = Rotated(direction, 1.5708f);
    }
    HoldJoystick(direction);
}

std::optional<Vec2> Autoplay::TargetOf(const Json& fight, const Vec2& player,
                                       float zoneRadius) const {
    std::optional<Vec2> best;
    float bestDistance = std::numeric_limits<float>::max();
    auto consider = [&](const Vec2& point) {
        if (glm::length(point) > zoneRadius - kTargetMargin) {
            return;
        }
        const float distance = glm::length(point - player);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = point;
        }
    };
    for (const Json& enemy : fight["enemies"]) {
        if (IsTrue(enemy["alive"]) && !IsTrue(enemy["inFight"])) {
            consider(Flat(enemy["position"]));
        }
    }
    if (fight.contains("pickups") && fight["pickups"].is_array()) {
        for (const Json& pickup : fight["pickups"]) {
            consider(Flat(pickup["position"]));
        }
    }
    return best;
}

void Autoplay::HoldJoystick(const Vec2& direction) {
    const Json answer = Send(Json{{"cmd", "joystick"}, {"x", direction.x}, {"y", direction.y}});
    // The finger is down once the press was given, even when the same frame took the joystick
    // away (a fight that starts hides it).
    fingerDown_ = fingerDown_ || IsTrue(answer["ok"]);
}

void Autoplay::LetGoOfJoystick() {
    if (!fingerDown_) {
        return;
    }
    fingerDown_ = false;
    // The finger comes off the screen wherever it is; the joystick, if it still holds it, lets
    // go, and a finger left down would swallow the next press on the board.
    Send(Json{{"cmd", "pointer"}, {"action", "up"}, {"screen", Json::array({0, 0})}});
    Step(1);
}

bool Autoplay::ClaimAfterEnd(AutoplayRecord::Level& level) {
    bool claimable = false;
    for (int tick = 0; tick < 100; ++tick) {
        const Json page = State()["endPage"];
        claimable = endPage_ != EndPagePlay::Continue && IsTrue(page["claimInteractable"]);
        if (claimable || IsTrue(page["continueShown"])) {
            break;
        }
        Step(kSteerFrames);
    }
    if (claimable) {
        // A player taps somewhere in the arrow's sweep: the level's number picks the moment.
        Step((level.number * kClaimFrameStride) % kSweepFrames);
        const Json page = State()["endPage"];
        const bool win = IsTrue(page["win"]);
        level.claimMultiplier = win && page["multiplier"].is_number()
                                    ? page["multiplier"].get<double>()
                                    : (win ? 0.0 : 1.0);
        Send(Named("tap", win ? "ClaimWinButton" : "ClaimLoseButton"));
        SitOutBreak(level);
    } else {
        Send(Named("tap", "ContinueButton"));
    }
    for (int tick = 0; tick < 100; ++tick) {
        const Json state = State();
        if (state["phase"] == "board" && !IsTrue(state["endPage"]["open"])) {
            return true;
        }
        Step(kSteerFrames);
    }
    return false;
}

void Autoplay::SitOutBreak(AutoplayRecord::Level& level) {
    if (!IsTrue(State()["rewardBreak"]["open"])) {
        return;
    }
    if (endPage_ == EndPagePlay::ClaimAndClose) {
        Send(Named("tap", "CloseBreakButton"));
        level.breakWatched = false;
        return;
    }
    for (int tick = 0; tick < kMaxBreakTicks && IsTrue(State()["rewardBreak"]["open"]); ++tick) {
        Step(kSteerFrames);
    }
    level.breakWatched = true;
}

Json Autoplay::Send(const Json& command) {
    bool quit = false;
    return driver_.Handle(engine::json::Dump(command), quit);
}

Json Autoplay::State() {
    return Send(Command("state"));
}

void Autoplay::Step(int frames) {
    Send(Json{{"cmd", "step"}, {"frames", frames}});
}

}  // namespace app
