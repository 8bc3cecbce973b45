/*
 * Plays a real game process to a won level, claims the reward, kills the process at a chosen
 * moment and starts a second process on the same data folder to see what survived. The board, the
 * coins and the multiplier are read from the first process before the claim, since nothing can be
 * asked of it after the kill. The parameter decides how long the first game runs on and whether
 * the restarted one must show the claim.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Json.h"
#include "tests/support/GameProcess.h"

namespace {

using engine::Json;
using testing_support::GameProcess;

constexpr int kSeed = 5;
/// The first level's promised coins: its base when the fight earned less.
constexpr int kFirstLevelBase = 100;

/// When the game is killed after a claim on the end page of a won level.
struct KillMoment {
    const char* name;
    /// Game seconds stepped after the claim's tap before the kill.
    double seconds;
    /// Whether the break had answered by then (the coins then flew and were credited).
    bool paid;
};

class RewardKillTest : public ::testing::TestWithParam<KillMoment> {
  protected:
    void SetUp() override {
        folder_ = engine::DataFolder::MakeTemporaryInMemory("mergelings-reward-kill");
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    static Json Step(GameProcess& game, double seconds) {
        return game.Send(Json{{"cmd", "step"}, {"seconds", seconds}}.dump());
    }
    static Json State(GameProcess& game) { return game.Send(R"({"cmd":"state"})"); }

    std::filesystem::path folder_;
};

TEST_P(RewardKillTest, PaysTheClaimAtMostOnceAndKeepsTheBoardAndTheCoins) {
    const KillMoment moment = GetParam();
    Json board;
    std::int64_t coinsAtTheEnd = 0;
    double multiplier = 0.0;
    {
        GameProcess game(folder_, kSeed, {"--dev"});
        Step(game, 0.5);
        game.Send(R"({"cmd":"tap","name":"RangedShopButton"})");
        Step(game, 0.5);
        game.Send(R"({"cmd":"key","key":"space"})");  // the level won
        Step(game, 0.5);
        const Json opened = State(game);
        ASSERT_TRUE(opened["endPage"]["open"].get<bool>());
        ASSERT_TRUE(opened["endPage"]["claimInteractable"].get<bool>());
        board = opened["board"];
        coinsAtTheEnd = opened["coins"].get<std::int64_t>();
        // With nothing earned in the fight, the claim rests on kFirstLevelBase alone, which makes
        // the sum below predictable.
        ASSERT_EQ(opened["localCoins"].get<std::int64_t>(), 0) << "a dev win earns nothing";
        multiplier = opened["endPage"]["multiplier"].get<double>();
        game.Send(R"({"cmd":"tap","name":"ClaimWinButton"})");
        ASSERT_TRUE(State(game)["rewardBreak"]["open"].get<bool>());
        Step(game, moment.seconds);
        game.Kill();
    }
    // Same folder, but without --dev; the first process has to be gone before this one opens its
    // files, hence the inner scope.
    GameProcess again(folder_, kSeed);
    Step(again, 0.2);
    const Json state = State(again);
    const std::int64_t claim = static_cast<std::int64_t>(kFirstLevelBase * multiplier);
    // The exact sum catches a lost claim as well as one paid twice: with a multiplier of 1.5 the
    // claim is 150, so a paid moment expects 150 more than before, not 0 or 300 more.
    EXPECT_EQ(state["coins"].get<std::int64_t>(), coinsAtTheEnd + (moment.paid ? claim : 0))
        << moment.name;
    EXPECT_EQ(state["board"], board) << "the board is kept";
    EXPECT_EQ(again.Quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Moments, RewardKillTest,
                         ::testing::Values(KillMoment{"DuringTheBreak", 2.0, false},
                                           KillMoment{"DuringTheFlyingCoins", 5.2, true},
                                           KillMoment{"DuringTheWaitAfterThem", 6.5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
