#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"
#include "tests/support/GameProcess.h"

namespace {

using engine::Json;
using testing_support::GameProcess;

constexpr int kSeed = 11;
/// Kills in the test suite; MERGELINGS_KILLS sets another count (scripts/crash-test.sh: 100).
constexpr int kDefaultKills = 8;
/// The longest wait after a line before the kill, in microseconds: past a frame with its commit.
constexpr int kLongestDelayMicros = 10000;

/// What the player owns, as the game reports it: the board's records (sorted, so that their
/// order does not count), the coins and the level.
struct Owned {
    std::vector<std::string> board;
    Json coins;
    Json level;

    bool operator==(const Owned&) const = default;
};

Owned OwnedIn(const Json& state) {
    Owned owned{{}, state["coins"], state["levelIndex"]};
    for (const Json& record : state["board"]) {
        owned.board.push_back(record.dump());
    }
    std::sort(owned.board.begin(), owned.board.end());
    return owned;
}

std::string Describe(const Owned& owned) {
    std::string text = "coins " + owned.coins.dump() + ", level " + owned.level.dump() + ", board";
    for (const std::string& record : owned.board) {
        text += " " + record;
    }
    return text;
}

/// The monster in the player's hand during a drag: the board's state leaves it out, and the
/// save file keeps it on its old cell until the drop, so a restart finds it there.
class HeldMonster {
  public:
    /// Follows the drag before line runs, with the state the line starts from.
    void Follow(const std::string& line, const Owned& current) {
        const Json command = engine::json::Parse(line).value_or(Json());
        const std::string action = command.value("action", "");
        if (releaseOnNextFrame_ && command.value("cmd", "") == "step") {
            held_.reset();  // the frame after the release drops it
            releaseOnNextFrame_ = false;
        }
        if (action == "down" && command["target"].contains("cell")) {
            held_ = RecordAt(current, command["target"]["cell"]);
        } else if (action == "up" && held_) {
            releaseOnNextFrame_ = true;
        }
    }
    Owned AddedTo(Owned owned) const {
        if (held_ &&
            std::find(owned.board.begin(), owned.board.end(), *held_) == owned.board.end()) {
            owned.board.push_back(*held_);
            std::sort(owned.board.begin(), owned.board.end());
        }
        return owned;
    }

  private:
    static std::optional<std::string> RecordAt(const Owned& owned, const Json& cell) {
        for (const std::string& text : owned.board) {
            const Json record = Json::parse(text);
            if (record["x"] == cell[0] && record["z"] == cell[1]) {
                return text;
            }
        }
        return std::nullopt;
    }

    std::optional<std::string> held_;
    bool releaseOnNextFrame_ = false;
};

/// What a restart on the folder finds (the journal of a killed run applied).
Owned Restarted(const std::filesystem::path& folder) {
    GameProcess game(folder, kSeed, {"--dev"});
    game.Send(R"({"cmd":"step","frames":3})");  // the board's monsters stand after a frame
    const Json state = game.Send(R"({"cmd":"state"})");
    game.Kill();  // a quit would write; the folder is looked at as the kill left it
    return OwnedIn(state);
}

/// The pointer lines of a tap on a target: each line that moves time moves it one frame, so
/// each line writes each stored file at most once.
void AddTap(std::vector<std::string>& lines, const std::string& target) {
    lines.push_back(R"({"cmd":"pointer","action":"down","target":)" + target + "}");
    lines.push_back(R"({"cmd":"step","frames":1})");
    lines.push_back(R"({"cmd":"pointer","action":"up","target":)" + target + "}");
    lines.push_back(R"({"cmd":"step","frames":1})");
}

void AddDrag(std::vector<std::string>& lines, const std::string& from, const std::string& to) {
    lines.push_back(R"({"cmd":"pointer","action":"down","target":)" + from + "}");
    lines.push_back(R"({"cmd":"step","frames":1})");
    for (int i = 0; i < 3; ++i) {
        lines.push_back(R"({"cmd":"pointer","action":"move","target":)" + to + "}");
        lines.push_back(R"({"cmd":"step","frames":1})");
    }
    lines.push_back(R"({"cmd":"pointer","action":"up","target":)" + to + "}");
    lines.push_back(R"({"cmd":"step","frames":1})");
}

void AddSteps(std::vector<std::string>& lines, int frames) {
    for (int i = 0; i < frames; ++i) {
        lines.push_back(R"({"cmd":"step","frames":1})");
    }
}

std::string Cell(std::mt19937& random) {
    return R"({"cell":[)" + std::to_string(random() % 3) + "," + std::to_string(random() % 4) +
           "]}";
}

/// Two levels of play: buying, merging and moving on the board, then a fight walked with the
/// joystick and won (the dev key), the end page claimed and continued.
std::vector<std::string> PlayLines(std::mt19937& random) {
    std::vector<std::string> lines;
    AddSteps(lines, 3);
    for (int level = 0; level < 2; ++level) {
        for (int action = 0; action < 14; ++action) {
            const unsigned choice = random() % 3;
            if (choice == 0) {
                AddTap(lines, R"({"name":"RangedShopButton"})");
            } else if (choice == 1) {
                AddTap(lines, R"({"name":"MeleeShopButton"})");
            } else {
                AddDrag(lines, Cell(random), Cell(random));
            }
        }
        AddTap(lines, R"({"name":"StartButton"})");
        AddSteps(lines, 30);
        lines.push_back(R"({"cmd":"joystick","x":0.3,"y":1})");
        AddSteps(lines, 60);
        lines.push_back(R"({"cmd":"joystick","release":true})");
        lines.push_back(R"({"cmd":"key","key":"space"})");
        AddSteps(lines, 90);
        AddTap(lines, R"({"name":"ClaimWinButton"})");
        AddSteps(lines, 150);
        AddTap(lines, R"({"name":"ContinueButton"})");
        AddSteps(lines, 30);
    }
    return lines;
}

/// The lines a kill lands after: the board's actions (a pointer released: a purchase, a merge or
/// a move) and the frames that follow them.
std::vector<std::size_t> BoardActionLines(const std::vector<std::string>& lines) {
    std::vector<std::size_t> chosen;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].find(R"("action":"up")") != std::string::npos &&
            lines[i].find("StartButton") == std::string::npos &&
            lines[i].find("ClaimWinButton") == std::string::npos &&
            lines[i].find("ContinueButton") == std::string::npos) {
            chosen.push_back(i);
            chosen.push_back(i + 1);
        }
    }
    return chosen;
}

int KillCount() {
    const char* count = std::getenv("MERGELINGS_KILLS");
    return count ? std::max(1, std::atoi(count)) : kDefaultKills;
}

class KillSurvivalTest : public ::testing::Test {
  protected:
    ~KillSurvivalTest() override {
        std::error_code ignored;
        for (const auto& folder : folders_) {
            std::filesystem::remove_all(folder, ignored);
        }
    }

    std::filesystem::path FreshFolder() {
        folders_.push_back(engine::DataFolder::MakeTemporary("mergelings-kill"));
        return folders_.back();
    }

    std::vector<std::filesystem::path> folders_;
};

TEST_F(KillSurvivalTest, AKilledGameKeepsTheStateBeforeOrAfterItsLastLine) {
    std::mt19937 random(kSeed);
    const std::vector<std::string> lines = PlayLines(random);
    const std::vector<std::size_t> actions = BoardActionLines(lines);

    // The uninterrupted run: what the player owns after every line, as a restart would find it.
    std::vector<Owned> after;
    Owned first;
    {
        GameProcess game(FreshFolder(), kSeed, {"--dev"});
        first = OwnedIn(game.Send(R"({"cmd":"state"})"));
        HeldMonster held;
        for (const std::string& line : lines) {
            held.Follow(line, after.empty() ? first : after.back());
            ASSERT_TRUE(game.Send(line).is_object()) << line;
            after.push_back(held.AddedTo(OwnedIn(game.Send(R"({"cmd":"state"})"))));
        }
        ASSERT_EQ(game.Quit(), 0);
    }

    int duplicates = 0;
    int free = 0;
    int losses = 0;
    for (int kill = 0; kill < KillCount(); ++kill) {
        const std::size_t last = actions[random() % actions.size()];
        const int delay = static_cast<int>(random() % kLongestDelayMicros);
        const std::filesystem::path folder = FreshFolder();
        {
            GameProcess game(folder, kSeed, {"--dev"});
            for (std::size_t i = 0; i < last; ++i) {
                ASSERT_TRUE(game.Send(lines[i]).is_object()) << lines[i];
            }
            game.SendOnly(lines[last]);
            ::usleep(static_cast<useconds_t>(delay));
            game.Kill();
        }
        const Owned restarted = Restarted(folder);
        const Owned& before = last == 0 ? first : after[last - 1];
        SCOPED_TRACE("kill " + std::to_string(kill) + " during line " + std::to_string(last) + " " +
                     lines[last] + " after " + std::to_string(delay) + " us");
        const bool whole = restarted == before || restarted == after[last];
        EXPECT_TRUE(whole) << "before: " << Describe(before) << "\nafter: " << Describe(after[last])
                           << "\nrestarted: " << Describe(restarted);
        if (!whole) {
            const bool moreMonsters = restarted.board.size() > before.board.size() &&
                                      restarted.board.size() > after[last].board.size();
            const bool monsterWithoutPrice =
                restarted.board.size() > before.board.size() && restarted.coins == before.coins;
            duplicates += moreMonsters ? 1 : 0;
            free += monsterWithoutPrice && !moreMonsters ? 1 : 0;
            losses += !moreMonsters && !monsterWithoutPrice ? 1 : 0;
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::printf("%d kills during the board's actions: %d duplicates, %d free monsters, %d losses\n",
                KillCount(), duplicates, free, losses);
}

}  // namespace
