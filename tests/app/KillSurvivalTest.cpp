#include <unistd.h>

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
/// The longest wait after a line before the kill, in microseconds: past a frame with its writes.
constexpr int kLongestDelayMicros = 4000;

/// What the two stored files hold: each parsed, or null when missing, or the text itself when
/// it does not parse.
struct Stored {
    Json board;
    Json settings;
};

Json StoredJson(const std::filesystem::path& file) {
    if (engine::FileSystem::KindOf(file) == engine::PathKind::Missing) {
        return nullptr;
    }
    const engine::FileRead read = engine::FileSystem::ReadRegular(file);
    const std::optional<Json> json = engine::json::Parse(read.text);
    return json ? *json : Json("unreadable: " + read.text);
}

Stored ReadStored(const std::filesystem::path& folder) {
    return Stored{StoredJson(folder / "Saves" / "Monsters.txt"),
                  StoredJson(folder / "settings.json")};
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

    // The uninterrupted run: what the files hold after every line.
    std::vector<Stored> after;
    const std::filesystem::path reference = FreshFolder();
    {
        GameProcess game(reference, kSeed, {"--dev"});
        for (const std::string& line : lines) {
            ASSERT_TRUE(game.Send(line).is_object()) << line;
            after.push_back(ReadStored(reference));
        }
        ASSERT_EQ(game.Quit(), 0);
    }
    ASSERT_TRUE(after.back().board.is_object());
    ASSERT_TRUE(after.back().settings.is_object());

    for (int kill = 0; kill < KillCount(); ++kill) {
        const std::size_t last = random() % lines.size();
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
        const Stored stored = ReadStored(folder);
        const Stored before = last == 0 ? Stored{nullptr, nullptr} : after[last - 1];
        SCOPED_TRACE("kill " + std::to_string(kill) + " during line " + std::to_string(last) + " " +
                     lines[last] + " after " + std::to_string(delay) + " us");
        EXPECT_TRUE(stored.board == before.board || stored.board == after[last].board)
            << stored.board.dump();
        EXPECT_TRUE(stored.settings == before.settings || stored.settings == after[last].settings)
            << stored.settings.dump();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
}

}  // namespace
