/*
 * Plays a real game in this process through text commands and checks what its state report says
 * about a fight. The fixture builds the game and its driver on a temporary folder, and both tests
 * first call EnterTheArena, which buys, merges and starts the level. They then read the "fight"
 * part of the state answer: one test steers the player onto a coin, the other compares the armies
 * with the board. The records behind the board outlive a game, so the fixture resets them before
 * it builds one and after it destroys one.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/driver/AutomationDriver.h"
#include "app/modes/GameApp.h"
#include "board/save/MonstersVM.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace {

using engine::Json;

/// The real game in-process from a fresh data folder, in the first level's arena.
class FightReportTest : public ::testing::Test {
  protected:
    FightReportTest() : folder_(engine::DataFolder::MakeTemporary("mergelings-fight-report")) {
        engine::Log::SetEcho(false);
        MonstersVM::ResetForTests();
        app::CommandLine options;
        options.headless = true;
        options.script = true;
        options.seed = 4;
        options.dataDir = folder_.string();
        game_ = std::make_unique<app::GameApp>(options);
        driver_ = std::make_unique<app::AutomationDriver>(*game_);
    }
    // The driver was built on a reference to the game, so it goes first. The folder is removed
    // only once the game is gone, and the error code picks the overload of remove_all that does
    // not throw.
    ~FightReportTest() override {
        driver_.reset();
        game_.reset();
        MonstersVM::ResetForTests();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // A refused command marks the test as failed but does not stop it, so the answer is returned
    // either way.
    Json Send(const Json& command) {
        bool quit = false;
        Json answer = driver_->Handle(command.dump(), quit);
        EXPECT_EQ(answer["ok"], true) << command.dump() << " " << answer.dump();
        return answer;
    }
    Json Fight() { return Send(Json{{"cmd", "state"}})["fight"]; }
    // The order matters: the drag needs the bought monster on the board, and the merge has to play
    // out before the panel it brings up can be tapped. StartButton comes last because it leaves
    // the board.
    void EnterTheArena() {
        Send(Json{{"cmd", "step"}, {"frames", 5}});
        Send(Json{{"cmd", "tap"}, {"name", "RangedShopButton"}});
        Send(Json{{"cmd", "drag"}, {"from", {{"cell", {0, 1}}}}, {"to", {{"cell", {0, 0}}}}});
        Send(Json{{"cmd", "step"}, {"seconds", 1.2}});
        Send(Json{{"cmd", "tap"}, {"name", "NewMonsterPanel"}});
        Send(Json{{"cmd", "tap"}, {"name", "StartButton"}});
        Send(Json{{"cmd", "step"}, {"seconds", 0.5}});
    }

  private:
    std::filesystem::path folder_;
    std::unique_ptr<app::GameApp> game_;
    std::unique_ptr<app::AutomationDriver> driver_;
};

TEST_F(FightReportTest, PickupsListTheCoinsStillThereAndDropATakenOne) {
    EnterTheArena();
    const Json before = Fight();
    ASSERT_TRUE(before.is_object());
    ASSERT_FALSE(before["pickups"].empty());
    for (const Json& pickup : before["pickups"]) {
        EXPECT_EQ(pickup["kind"], "coin");
        EXPECT_EQ(pickup["position"].size(), 3u);
    }
    // Walk onto the nearest coin.
    auto nearest = [](const Json& fight) {
        // Distance is measured on indices 0 and 2 alone, the same two the joystick steers along
        // below. With no pickups the result would stay null, which the assertion on a non-empty
        // list rules out.
        const Json& at = fight["player"]["position"];
        Json best;
        float bestDistance = 1e9f;
        for (const Json& pickup : fight["pickups"]) {
            const float d = std::hypot(pickup["position"][0].get<float>() - at[0].get<float>(),
                                       pickup["position"][2].get<float>() - at[2].get<float>());
            if (d < bestDistance) {
                bestDistance = d;
                best = pickup;
            }
        }
        return best;
    };
    const Json coin = nearest(before);
    // The target stays the coin chosen at the start, while the direction is worked out anew from
    // the player's position every 3 frames. The cap of 100 rounds, 300 frames in all, ends the
    // walk if no coin is ever taken.
    for (int i = 0; i < 100 && Fight()["pickups"].size() == before["pickups"].size(); ++i) {
        const Json fight = Fight();
        const float dx =
            coin["position"][0].get<float>() - fight["player"]["position"][0].get<float>();
        const float dz =
            coin["position"][2].get<float>() - fight["player"]["position"][2].get<float>();
        // Dividing by the length gives a unit direction: dx 3 and dz 4 make 5, so the stick gets
        // 0.6 and 0.8. The floor of 0.001 avoids dividing by zero when the player stands exactly
        // on the coin.
        const float length = std::max(std::hypot(dx, dz), 1e-3f);
        Send(Json{{"cmd", "joystick"}, {"x", dx / length}, {"y", dz / length}});
        Send(Json{{"cmd", "step"}, {"frames", 3}});
    }
    const Json after = Fight();
    // Exactly one coin may go. The check on positions below then shows that it was the one walked
    // to, not another met on the way.
    ASSERT_EQ(after["pickups"].size(), before["pickups"].size() - 1);
    for (const Json& pickup : after["pickups"]) {
        EXPECT_NE(pickup["position"], coin["position"]);
    }
}

/// The members of an army in the summary, as "Kind level" in order.
std::vector<std::string> Members(const Json& army) {
    std::vector<std::string> members;
    for (const Json& member : army["monsters"]) {
        members.push_back(member["kind"].get<std::string>() + " " +
                          std::to_string(member["level"].get<int>()));
    }
    return members;
}

TEST_F(FightReportTest, ArmiesListTheirMonstersAsTheCopiesReadThemselves) {
    EnterTheArena();
    // Board and fight come from a single answer, so both lists describe the same moment.
    const Json state = Send(Json{{"cmd", "state"}});
    std::vector<std::string> board;
    for (const Json& record : state["board"]) {
        board.push_back(record["kind"].get<std::string>() + " " +
                        std::to_string(record["level"].get<int>()));
    }
    ASSERT_FALSE(board.empty());
    const Json& fight = state["fight"];
    std::vector<std::string> player = Members(fight["player"]["army"]);
    // Both lists are sorted so that only their contents count, repeated monsters included, and not
    // the order in which each side reports them.
    std::sort(board.begin(), board.end());
    std::sort(player.begin(), player.end());
    EXPECT_EQ(player, board) << "the player's army copies the board's monsters";
    EXPECT_NE(std::find(player.begin(), player.end(), "Ranged 1"), player.end())
        << "the merged monster keeps its level in the arena";
    // This one stops the test on failure, because the next check reads element 0.
    ASSERT_EQ(fight["enemies"].size(), 1u);
    // The first level's only enemy, as the level data lists it.
    EXPECT_EQ(Members(fight["enemies"][0]["army"]),
              (std::vector<std::string>{"Ranged 0", "Melee 0"}));
    for (const Json& member : fight["player"]["army"]["monsters"]) {
        EXPECT_EQ(member["alive"], true);
    }
}

}  // namespace
