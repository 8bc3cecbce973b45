/*
 * Checks that the monsters in the scene and the busy cells follow the records of the monster
 * model. A saved board is written to the file and the game restarted before the board is built,
 * and its monsters appear on the first frame. After that, additions and removals made through the
 * model must reach the cells at once. Records that cannot be shown must leave the cells alone and
 * are noticed through the log and the number of monster objects.
 */
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/save/MonstersVM.h"
#include "board/scene/Cells/Point.h"
#include "board/scene/MonstersContainer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/board/BoardPlayFixture.h"
#include "units/Monster.h"

namespace {

using board_testing::BoardPlayFixture;
using FightSystem::Monsters::Monster;
using MergeSystem::MonsterAttackType;

constexpr MonsterAttackType kRanged = MonsterAttackType::Ranged;
constexpr MonsterAttackType kMelee = MonsterAttackType::Melee;

class MonstersContainerTest : public BoardPlayFixture {
  protected:
    // Counts objects in the scene instead of entries in the container, so a monster the container
    // has lost track of is still noticed.
    static int MonsterCount(engine::Scene& scene) {
        return static_cast<int>(scene.FindObjectsOfType<Monster>(true).size());
    }
};

TEST_F(MonstersContainerTest, RestoresASavedBoardOnItsFirstFrameWithEveryCellBusy) {
    // In a record, type 0 is ranged and 1 is melee, and the y of the position is the z of the
    // cell. The grid runs from 0 to 2 both ways, so the first and third records land on (1, 0) and
    // (2, 2), while the second, at x 7, has no cell.
    WriteSaveFile(R"({"_save": [
        {"_monsterType": 0, "_level": 2, "_pointPos": {"x": 1, "y": 0}},
        {"_monsterType": 1, "_level": 7, "_pointPos": {"x": 7, "y": 0}},
        {"_monsterType": 1, "_level": 0, "_pointPos": {"x": 2, "y": 2}}
    ]})");
    RestartGame();
    BuildBoard();
    EXPECT_TRUE(BusyCells().empty()) << "restoring waits for the first frame";

    StepFrames(1);

    EXPECT_EQ(BusyCells(), (std::vector<std::string>{"1,0", "2,2"}));
    Monster* ranged = MonsterOn(1, 0);
    Monster* melee = MonsterOn(2, 2);
    ASSERT_NE(ranged, nullptr);
    ASSERT_NE(melee, nullptr);
    EXPECT_EQ(ranged->MonsterType(), kRanged);
    EXPECT_EQ(ranged->Level(), 2);
    EXPECT_EQ(melee->MonsterType(), kMelee);
    EXPECT_EQ(melee->Level(), 0);
    // The monster is a child of its cell, so a local position of zero means it stands exactly on
    // it.
    EXPECT_EQ(ranged->transform().LocalPosition(), engine::Vec3(0));
    ASSERT_EQ(board.monsters->MonsterMap().size(), 2u);
    EXPECT_EQ(board.monsters->MonsterOn(Cell(1, 0)), ranged);
    // The record off the grid stays in the model, but its object is gone and nothing is logged.
    EXPECT_EQ(Records().size(), 3u);
    EXPECT_EQ(MonsterCount(scene()), 2);
    EXPECT_FALSE(engine::Log::Contains("Point Container"));
}

TEST_F(MonstersContainerTest, FollowsTheModelsAdditionsAndRemovals) {
    BuildBoard();
    StepFrames(1);
    MonstersVM& vm = MonstersVM::Instance();

    ASSERT_TRUE(vm.TryAddMonster(kMelee, 4, engine::Vec2Int(2, 1)));
    Monster* added = MonsterOn(2, 1);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Level(), 4);
    EXPECT_EQ(added->MonsterType(), kMelee);
    EXPECT_TRUE(Cell(2, 1).IsBusy());
    EXPECT_NEAR(added->transform().EulerAngles().y, 180.0f, 0.01f);
    EXPECT_EQ(added->transform().Position(), Cell(2, 1).transform().Position());

    vm.RemoveMonsterFromSave(engine::Vec2Int(0, 0));  // a free cell: nothing to take away
    EXPECT_EQ(BusyCells(), (std::vector<std::string>{"2,1"}));

    vm.RemoveMonsterFromSave(engine::Vec2Int(2, 1));
    EXPECT_FALSE(Cell(2, 1).IsBusy());
    EXPECT_TRUE(board.monsters->MonsterMap().empty());
    // The cell and the map are cleared at once, but the object itself is counted only after a
    // frame, which gives a deferred destroy time to happen.
    StepFrames(1);
    EXPECT_EQ(MonsterCount(scene()), 0);
}

TEST_F(MonstersContainerTest, KeepsFollowingTheModelWhileTheBoardIsHidden) {
    BuildBoard();
    StepFrames(1);
    board.root->SetActive(false);

    MonstersVM::Instance().TryAddMonster(kRanged, 1, engine::Vec2Int(0, 2));

    // Checked before the board is shown again, so the addition must have been taken in while it
    // was hidden, not caught up on later.
    EXPECT_TRUE(Cell(0, 2).IsBusy());
    board.root->SetActive(true);
    ASSERT_NE(MonsterOn(0, 2), nullptr);
}

// One change to the model that the board cannot show, with the single log line it must cause. For
// a removal only the position is used.
struct UnshownCase {
    const char* name;
    bool add;  ///< An addition; otherwise a removal.
    MonsterAttackType kind;
    int level;
    engine::Vec2Int pos;
    const char* logged;
};

#if MERGELINGS_ASSERTS
// A death test runs its statement in a child process, so the stop does not end this test run. It
// is built only with asserts on.
TEST_F(MonstersContainerTest, ResettingTheViewModelUnderAStandingBoardStopsLoudly) {
    BuildBoard();
    StepFrames(1);
    // Going on would leave the board's components subscribed to records of the next test.
    EXPECT_DEATH(MonstersVM::ResetForTests(), "board still subscribed");
}
#endif

TEST_F(MonstersContainerTest, RecordsOffTheGridMakeNoObjectAtAll) {
    std::string text =
        R"({"_save": [{"_monsterType": 1, "_level": 4, "_pointPos": {"x": 1, "y": 1}})";
    // The x values run from 100 to 10099, far outside the grid, so only the record on (1, 1) has a
    // cell.
    for (int i = 0; i < 10000; ++i) {
        text += R"(, {"_monsterType": 0, "_level": 0, "_pointPos": {"x": )" +
                std::to_string(100 + i) + R"(, "y": 0}})";
    }
    WriteSaveFile(text + "]}");
    RestartGame();
    BuildBoard();
    // Right after the first-frame hooks, before any deferred destroy could hide a made object.
    int most = 0;
    scene().AddFrameHook(engine::FrameStep::Input,
                         [&] { most = std::max(most, MonsterCount(scene())); });

    StepFrames(1);

    // This is the peak and not the final count: had objects been made for the other records and
    // then destroyed, it could have reached 10001.
    EXPECT_EQ(most, 1);
    EXPECT_EQ(BusyCells(), (std::vector<std::string>{"1,1"}));
    EXPECT_EQ(Records().size(), 10001u) << "the records stay in the model and the file";
    EXPECT_TRUE(engine::Log::Contains("10000 saved monsters stand on no cell of this board"));
}

// GoogleTest finds this by the type of its argument and prints the case's name instead of its raw
// bytes.
void PrintTo(const UnshownCase& c, std::ostream* out) {
    *out << c.name;
}

class MonstersContainerLogTest : public MonstersContainerTest,
                                 public ::testing::WithParamInterface<UnshownCase> {};

TEST_P(MonstersContainerLogTest, LogsWhatItCannotShowAndLeavesTheCellsAlone) {
    const UnshownCase& c = GetParam();
    // The catalogue otherwise has levels 0 to 9 of both kinds, so this gap is what makes the third
    // case fail on a cell that exists.
    catalogue.Remove(kMelee, 3);
    BuildBoard();
    StepFrames(1);
    // Start-up lines are dropped, because the whole log is compared below and one extra line would
    // fail the test.
    engine::Log::Clear();

    if (c.add) {
        MonstersVM::Instance().TryAddMonster(c.kind, c.level, c.pos);
    } else {
        MonstersVM::Instance().RemoveMonsterFromSave(c.pos);
    }

    EXPECT_EQ(engine::Log::Lines(), (std::vector<std::string>{c.logged}));
    EXPECT_TRUE(BusyCells().empty());
    EXPECT_EQ(MonsterCount(scene()), 0);
}

// The first two cases miss the grid, one past its end and one below zero; the third names a real
// cell but a monster the catalogue lacks. The names become part of the test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, MonstersContainerLogTest,
    ::testing::Values(UnshownCase{"AddOffTheGrid",
                                  true,
                                  kRanged,
                                  0,
                                  {7, 0},
                                  "Point Container does not have point with id (7, 0)"},
                      UnshownCase{"RemoveOffTheGrid",
                                  false,
                                  kRanged,
                                  0,
                                  {-1, 2},
                                  "Point Container does not have point with id (-1, 2)"},
                      UnshownCase{"AddMissingFromTheCatalogue",
                                  true,
                                  kMelee,
                                  3,
                                  {1, 1},
                                  "Monster Pool does not have monster of these Melee and 3"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
