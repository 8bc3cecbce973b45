#include <gtest/gtest.h>

#include "tests/board/GameDriverFixture.h"

namespace {

using engine::Json;

class ArmyPowerTest : public board_testing::GameDriverFixture {
  protected:
    Json Power() { return State()["armyPower"]; }
    int Figure(const char* key) { return Power()[key].get<int>(); }
};

/// The first board (a ranged and a melee monster), a purchase, a merge and the fight's start:
/// the page counts to each new total, and the fight's panel starts from the same figures.
TEST_F(ArmyPowerTest, TheTotalsCountUpAfterAPurchaseAndAMergeAndAreTheFightsFigures) {
    const Json first = Power();
    ASSERT_TRUE(first.is_object());
    EXPECT_GT(first["health"].get<int>(), 0);
    EXPECT_EQ(first["shownHealth"], first["health"]) << "a board shows its figures at once";

    Send(R"({"cmd":"tap","target":{"name":"RangedShopButton"}})");
    Step(6);
    const Json counting = Power();
    EXPECT_GT(counting["health"].get<int>(), first["health"].get<int>());
    EXPECT_GT(counting["strength"].get<int>(), first["strength"].get<int>());
    EXPECT_GT(counting["shownHealth"].get<int>(), first["health"].get<int>()) << "counting up";
    EXPECT_LT(counting["shownHealth"].get<int>(), counting["health"].get<int>());
    Step(60);
    EXPECT_EQ(Figure("shownHealth"), Figure("health"));
    EXPECT_EQ(Figure("shownStrength"), Figure("strength"));

    const int boughtHealth = Figure("health");
    Send(R"({"cmd":"drag","from":{"cell":[0,1]},"to":{"cell":[0,0]}})");
    Step(60);
    const Json merged = Power();
    EXPECT_NE(merged["health"].get<int>(), boughtHealth) << "a merge changes the army";
    EXPECT_EQ(merged["shownHealth"], merged["health"]);

    Step(10);
    Send(R"({"cmd":"tap","target":{"name":"NewMonsterPanel"}})");  // the merge's new level
    Step(5);
    Send(R"({"cmd":"tap","target":{"name":"StartButton"}})");
    Step(3);
    const Json fight = State()["fight"];
    ASSERT_TRUE(fight.is_object());
    EXPECT_EQ(fight["player"]["army"]["health"], merged["health"]);
    EXPECT_EQ(fight["player"]["army"]["strength"], merged["strength"]);
}

}  // namespace
