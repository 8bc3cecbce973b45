/*
 * Drives the whole game with pointer commands and checks how a dragged monster behaves: its lift,
 * size and target verdict while it is held, and its flight home after a drop that is turned down.
 * Input goes through the automation driver, while results come partly from the driver's "drag"
 * state and partly from the live scene objects. The tests rely on the purchase made in the
 * constructor, which puts the second ranged monster on (0, 1).
 */
#include <string>

#include <gtest/gtest.h>

#include "board/scene/Cells/Point.h"
#include "board/scene/Cells/PointsContainer.h"
#include "board/scene/MonstersContainer.h"
#include "engine/core/Scene.h"
#include "tests/board/GameDriverFixture.h"
#include "units/Monster.h"

namespace {

using engine::Json;

/// The real game's first board: a ranged monster on (0, 0), a melee one on (1, 0), and a
/// second ranged one bought onto (0, 1).
class DragFeelTest : public board_testing::GameDriverFixture {
  protected:
    DragFeelTest() {
        Send(R"({"cmd":"tap","target":{"name":"RangedShopButton"}})");
        Step(30);
    }

    void Pointer(const char* action, int x, int z) {
        SendJson(Json{{"cmd", "pointer"}, {"action", action}, {"cell", {x, z}}});
        Step(2);
    }

    // The cell must exist: the result of TryGetPoint is not looked at, and the pointer is
    // dereferenced as it stands.
    MergeSystem::Cells::Point& Cell(int x, int z) {
        MergeSystem::Cells::Point* cell = nullptr;
        scene().FindObjectOfType<MergeSystem::Cells::PointsContainer>()->TryGetPoint(x, z, cell);
        return *cell;
    }
    FightSystem::Monsters::Monster* MonsterOn(int x, int z) {
        return scene().FindObjectOfType<MergeSystem::MonstersContainer>()->MonsterOn(Cell(x, z));
    }
};

TEST_F(DragFeelTest, TheHeldMonsterIsLiftedAndTheTargetCellGivesTheDropsVerdict) {
    EXPECT_EQ(State()["drag"]["held"], false);
    Pointer("down", 0, 1);
    const Json picked = State()["drag"];
    ASSERT_EQ(picked["held"], true) << picked.dump();
    EXPECT_GT(picked["lift"].get<double>(), 0.5) << "lifted off the board";
    EXPECT_GT(picked["scale"].get<double>(), 1.05) << "a little larger in hand";
    EXPECT_EQ(picked["target"], Json::array({0, 1}));
    EXPECT_EQ(picked["verdict"], "back") << "over its own cell";

    struct Over {
        int x, z;
        const char* verdict;
    };
    // The monster in hand is ranged, level 0. Its equal stands on (0, 0), so a drop there merges;
    // (1, 0) holds the melee one, so it goes back; (2, 0) is free, so it moves.
    for (const Over over : {Over{0, 0, "merge"}, Over{1, 0, "back"}, Over{2, 0, "move"}}) {
        Pointer("move", over.x, over.z);
        const Json held = State()["drag"];
        EXPECT_EQ(held["target"], Json::array({over.x, over.z}));
        EXPECT_EQ(held["verdict"], over.verdict) << over.x << "," << over.z;
        EXPECT_GT(held["lift"].get<double>(), 0.5);
    }
}

TEST_F(DragFeelTest, ADropThatGoesBackFliesToItsCellInsteadOfAppearingAgain) {
    Pointer("down", 0, 1);
    Pointer("move", 1, 0);  // the other kind: the drop goes back
    SendJson(Json{{"cmd", "pointer"}, {"action", "up"}, {"cell", {1, 0}}});
    Step(3);

    // The record is back on its cell at once; the monster is on its way there, full size.
    const Json state = State();
    EXPECT_EQ(state["drag"]["held"], false);
    // Found by cell through the container, so the lookup works in mid-flight; the parent is
    // compared only after landing.
    FightSystem::Monsters::Monster* monster = MonsterOn(0, 1);
    ASSERT_NE(monster, nullptr);
    EXPECT_GT(monster->transform().LocalScale().x, 0.9f) << "not growing from tiny";
    const engine::Vec3 home = Cell(0, 1).transform().Position();
    const float away = glm::distance(monster->transform().Position(), home);
    EXPECT_GT(away, 0.2f) << "still flying from where it was dropped";
    Step(30);
    EXPECT_EQ(monster->gameObject().Parent(), &Cell(0, 1).gameObject()) << "landed on its cell";
    EXPECT_LT(glm::distance(monster->transform().Position(), home), 1e-3f);
    EXPECT_FLOAT_EQ(monster->transform().LocalScale().x, 1.0f);
}

}  // namespace
