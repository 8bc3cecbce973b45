#include <string>

#include <gtest/gtest.h>

#include "tests/board/GameDriverFixture.h"

namespace {

using engine::Json;

/// The real game with the development keys, on its first run.
class NewMonsterPanelFightTest : public board_testing::GameDriverFixture {
  protected:
    NewMonsterPanelFightTest() : GameDriverFixture(true) {}

    static bool Heard(const Json& state, const char* sound) {
        for (const Json& played : state["sounds"]) {
            if (played == sound) {
                return true;
            }
        }
        return false;
    }

    /// Buys, merges into a new level, and taps the start button at once, within the delay.
    void MergeAndStartTheFight() {
        Send(R"({"cmd":"tap","target":{"name":"RangedShopButton"}})");
        Send(R"({"cmd":"drag","from":{"cell":[0,1]},"to":{"cell":[0,0]}})");
        Step(1);
        ASSERT_EQ(Send(R"({"cmd":"tap","target":{"name":"StartButton"}})")["ok"], true);
        Send(R"({"cmd":"step","seconds":1.5})");
        const Json inFight = State();
        ASSERT_EQ(inFight["phase"], "fight");
        EXPECT_EQ(inFight["newMonsterPanel"]["shown"], false);
        EXPECT_FALSE(Heard(inFight, "PlayNewMonster")) << "no panel sound in the arena";
    }

    /// Back on the board after the end page; the panel opens with its delay.
    void ExpectThePanelOnTheBoard(const char* how) {
        ASSERT_EQ(State()["phase"], "board") << how;
        Send(R"({"cmd":"step","seconds":1.2})");
        const Json back = State();
        EXPECT_EQ(back["newMonsterPanel"]["shown"], true) << how;
        EXPECT_EQ(back["newMonsterPanel"]["levelText"], "Level 2") << how;
        EXPECT_TRUE(Heard(back, "PlayNewMonster")) << how;
        // Presented once: closed, it does not come again.
        Send(R"({"cmd":"tap","target":{"name":"NewMonsterPanel"}})");
        Send(R"({"cmd":"step","seconds":2})");
        EXPECT_EQ(State()["newMonsterPanel"]["shown"], false) << how;
    }

    void EndTheLevelWith(const char* key) {
        Send(std::string(R"({"cmd":"key","key":")") + key + R"("})");
        Send(R"({"cmd":"step","seconds":2.5})");
        ASSERT_EQ(Send(R"({"cmd":"tap","target":{"name":"ContinueButton"}})")["ok"], true);
        Step(2);
    }
};

TEST_F(NewMonsterPanelFightTest, AFightStartedWithinTheDelayShowsThePanelOnTheNextBoard) {
    MergeAndStartTheFight();
    EndTheLevelWith("space");
    ExpectThePanelOnTheBoard("after a win");
}

TEST_F(NewMonsterPanelFightTest, ALostFightStartedWithinTheDelayShowsThePanelOnTheSameLevel) {
    MergeAndStartTheFight();
    EndTheLevelWith("a");
    ExpectThePanelOnTheBoard("after a loss");
}

}  // namespace
