/*
 * Checks how the starting army, the starting coins and the tutorial come about on a first run, and
 * that a run with a save file leaves all three alone. The fixture builds a board whose root
 * carries the creator, and the tests read the records and the score straight after the build,
 * before any frame has run. Monsters appear on the cells one frame later. The parameterised suite
 * writes a save file and restarts the game before it builds the same board.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/save/MonstersVM.h"
#include "board/scene/Cells/PointsContainer.h"
#include "board/scene/StartMonstersCreator.h"
#include "board/scene/UI/MergeTutorial.h"
#include "engine/core/Scene.h"
#include "frame/events/ScoreData.h"
#include "tests/board/BoardPlayFixture.h"
#include "units/Monster.h"

namespace {

using board_testing::BoardPlayFixture;
using MergeSystem::MonsterAttackType;
using MergeSystem::StartMonstersCreator;
using MergeSystem::UI::MergeTutorial;

class StartMonstersCreatorTest : public BoardPlayFixture {
  protected:
    /// A board whose starting-army creator sits between the grid and the board contents, as in
    /// the level template, with a tutorial that has its shop finger.
    void BuildStartingBoard(int level = 0,
                            int startCoins = StartMonstersCreator::kDefaultStartCoins,
                            bool withCatalogue = true) {
        engine::GameObject& tutorialObject = scene().CreateObject("Tutorial");
        shopFinger = &scene().CreateObject("ShopFinger", &tutorialObject);
        shopFinger->SetActive(false);
        MergeTutorial::Authoring fingers;
        fingers.shopFinger = shopFinger;
        tutorial = &tutorialObject.AddComponent<MergeTutorial>(fingers);

        BoardOptions options;
        // The hook copies level, startCoins and withCatalogue, but reaches tutorial, catalogue and
        // scoreData through this when it runs. The tutorial must therefore be assigned before
        // BuildBoard is called.
        options.beforeContents = [=, this](engine::GameObject& root) {
            StartMonstersCreator::Authoring authoring;
            authoring.level = level;
            authoring.monsterPool = withCatalogue ? catalogue.Pool() : nullptr;
            // The container is looked up on the root itself, so the grid's components have to be
            // there before this hook runs.
            authoring.pointsContainer = root.GetComponent<MergeSystem::Cells::PointsContainer>();
            authoring.scoreData = scoreData;
            authoring.startCoins = startCoins;
            authoring.tutorial = tutorial;
            root.AddComponent<StartMonstersCreator>(authoring);
        };
        BuildBoard(options);
    }

    engine::GameObject* shopFinger = nullptr;
    MergeTutorial* tutorial = nullptr;
};

TEST_F(StartMonstersCreatorTest, AFirstRunGetsTheStartingArmyTheCoinsAndTheTutorial) {
    // A score other than zero shows that the coins are set and not added: adding would give 107
    // instead of 100.
    scoreData->SetScore(7);
    BuildStartingBoard(3);

    // Each record reads as kind, level and cell x,z, so the level 3 given to the build must come
    // back in both.
    EXPECT_EQ(Records(), (std::vector<std::string>{"Ranged 3@0,0", "Melee 3@1,0"}));
    EXPECT_TRUE(BusyCells().empty()) << "the board contents show the records on their first frame";
    EXPECT_EQ(scoreData->Score(), 100);
    EXPECT_EQ(tutorial->ShownFinger(), MergeTutorial::Finger::Shop);

    StepFrames(1);
    EXPECT_EQ(FileRecords(), Records());
    EXPECT_EQ(BusyCells(), (std::vector<std::string>{"0,0", "1,0"}));
    // A fatal check, because the next lines dereference the monster.
    ASSERT_NE(MonsterOn(1, 0), nullptr);
    EXPECT_EQ(MonsterOn(1, 0)->MonsterType(), MonsterAttackType::Melee);
    EXPECT_EQ(MonsterOn(1, 0)->Level(), 3);
}

TEST_F(StartMonstersCreatorTest, TheStartingCoinsReplaceTheCoins) {
    scoreData->SetScore(40);
    BuildStartingBoard(0, 250);
    EXPECT_EQ(scoreData->Score(), 250);
}

TEST_F(StartMonstersCreatorTest, WithoutACatalogueOnlyTheCoinsAndTheTutorialCome) {
    BuildStartingBoard(0, 100, false);
    EXPECT_TRUE(Records().empty());
    EXPECT_EQ(scoreData->Score(), 100);
    EXPECT_EQ(tutorial->ShownFinger(), MergeTutorial::Finger::Shop);
}

// One kind of later run: the JSON its save file holds and the records expected after the build.
struct LaterRun {
    const char* name;
    const char* saveFile;
    std::vector<std::string> records;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const LaterRun& c, std::ostream* out) {
    *out << c.name;
}

class StartMonstersCreatorLaterRunTest : public StartMonstersCreatorTest,
                                         public ::testing::WithParamInterface<LaterRun> {};

TEST_P(StartMonstersCreatorLaterRunTest, ARunWithASaveFileChangesNothing) {
    // The file has to exist before the restart for the restarted game to find it. The score is set
    // after the restart, so 5 is what the build meets.
    WriteSaveFile(GetParam().saveFile);
    RestartGame();
    scoreData->SetScore(5);

    BuildStartingBoard();

    EXPECT_EQ(Records(), GetParam().records);
    EXPECT_EQ(scoreData->Score(), 5);
    EXPECT_EQ(tutorial->ShownFinger(), MergeTutorial::Finger::None);
}

// A saved position's y is the cell's z, so x 2 and y 1 read back as 2,1. The second case shows
// that an existing file with an empty list still counts as a later run: no army, coins or finger
// follow.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartMonstersCreatorLaterRunTest,
    ::testing::Values(
        LaterRun{"SecondRun",
                 R"({"_save": [{"_monsterType": 1, "_level": 4, "_pointPos": {"x": 2, "y": 1}}]})",
                 {"Melee 4@2,1"}},
        LaterRun{"EmptySavedArray", R"({"_save": []})", {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
