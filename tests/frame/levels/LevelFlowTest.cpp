/*
 * Checks which level template becomes live, what is stored and announced, and which page opens as
 * a game is played. A test writes any settings it needs, builds the game and steps a frame so that
 * the first load happens. It then drives the controller or manager directly, or raises the start
 * and finish events. Results are read from the live copy's name, the "Level" setting, the
 * announced money values and the recorded page switches.
 */
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "frame/levels/LevelController.h"
#include "tests/frame/levels/LevelFlowFixture.h"

namespace {

using frame_tests::LevelFlowFixture;

class LevelFlowTest : public LevelFlowFixture {
  protected:
    // False covers three cases: no live level, no canvas with that index under it, and a canvas
    // that is switched off.
    bool LevelUiShown(int index) const {
        const engine::GameObject* level = levelManager->CurrentLevelObject();
        const engine::GameObject* ui =
            level ? level->transform().Find("LevelUI" + std::to_string(index)) : nullptr;
        return ui != nullptr && ui->ActiveSelf();
    }
};

struct FirstLoadCase {
    // Without a value the setting is not written at all, which differs from a stored 0.
    std::optional<int> stored;
    int expected;
};

class FirstLoadTest : public LevelFlowFixture,
                      public ::testing::WithParamInterface<FirstLoadCase> {};

TEST_P(FirstLoadTest, TheStoredIndexIsBroughtIntoRangeLoadedAndStored) {
    if (GetParam().stored) {
        services().Settings().SetInt("Level", *GetParam().stored);
    }
    BuildGame(10);
    // Instantiating the game loads nothing yet; the frame stepped next does.
    EXPECT_EQ(LiveLevelName(), "");
    StepFrames(1);

    const int expected = GetParam().expected;
    EXPECT_EQ(LiveLevelName(), "Level" + std::to_string(expected));
    EXPECT_EQ(StoredLevel(), expected);
    // One entry means the load was announced once: a stored 57 ends as Level9 and is heard as 109.
    EXPECT_EQ(levelsHeard, (std::vector<int>{100 + expected}));
}

// With ten templates the valid indexes are 0 to 9, so 57 comes down to 9, -3 goes up to 0, and a
// missing setting starts at 0.
INSTANTIATE_TEST_SUITE_P(StoredIndexes, FirstLoadTest,
                         ::testing::Values(FirstLoadCase{std::nullopt, 0}, FirstLoadCase{4, 4},
                                           FirstLoadCase{57, 9}, FirstLoadCase{-3, 0}));

TEST_F(LevelFlowTest, ALoadReplacesTheLiveCopyAtOnce) {
    BuildGame(3);
    StepFrames(1);
    // The handle turns false once its object is destroyed. No frame is stepped before the check,
    // so the old copy must go within the load call itself.
    engine::Ref<engine::GameObject> first(levelManager->CurrentLevelObject());
    controller->LoadNextLevel();

    EXPECT_FALSE(first);
    EXPECT_EQ(LiveLevelName(), "Level1");
    EXPECT_EQ(levelManager->gameObject().transform().ChildCount(), 1);
    EXPECT_EQ(StoredLevel(), 1);
}

TEST_F(LevelFlowTest, AfterTheLastTemplatePlayGoesOnAtAnEarlierOneInOrder) {
    services().Settings().SetInt("Level", 9);
    BuildGame(10);
    StepFrames(1);
    controller->LoadNextLevel();

    // Index 9 is the last of ten, so the next one is drawn from 0 to 8. From there play goes on by
    // one: a drawn 4 leads to 5, and even a drawn 8 leads to 9, which is still valid.
    const int drawn = StoredLevel();
    EXPECT_GE(drawn, 0);
    EXPECT_LE(drawn, 8);
    EXPECT_EQ(LiveLevelName(), "Level" + std::to_string(drawn));
    controller->LoadNextLevel();
    EXPECT_EQ(StoredLevel(), drawn + 1);
}

TEST_F(LevelFlowTest, RandomModeNeverDrawsTheLastTemplate) {
    services().Settings().SetInt("LevelRandomMode", 1);
    BuildGame(10);
    StepFrames(1);
    std::set<int> drawn;
    for (int i = 0; i < 300; ++i) {
        controller->LoadNextLevel();
        drawn.insert(StoredLevel());
    }
    // The set is sorted, so its ends are the smallest and largest index drawn. With nine
    // candidates, 300 even draws are practically certain to hit both 0 and 8, while a single 9
    // would fail the check.
    EXPECT_EQ(*drawn.begin(), 0);
    EXPECT_EQ(*drawn.rbegin(), 8);
}

// The last template is also the only one here, so there is no earlier index to draw from and the
// load has to stay at 0.
TEST_F(LevelFlowTest, WithASingleTemplateEveryNextLevelIsThatTemplate) {
    BuildGame(1);
    StepFrames(1);
    for (int i = 0; i < 3; ++i) {
        controller->LoadNextLevel();
        EXPECT_EQ(LiveLevelName(), "Level0");
        EXPECT_EQ(StoredLevel(), 0);
    }
}

TEST_F(LevelFlowTest, ReloadCopiesTheSameTemplateAgainAndShowsTheMainPage) {
    services().Settings().SetInt("Level", 2);
    BuildGame(5);
    StepFrames(1);
    engine::Ref<engine::GameObject> first(levelManager->CurrentLevelObject());
    // Cleared so that only the switch made by the reload is counted below.
    switcher->switches.clear();
    controller->ReloadCurrentLevel();

    EXPECT_FALSE(first);
    EXPECT_EQ(LiveLevelName(), "Level2");
    EXPECT_EQ(StoredLevel(), 2);
    // Template 2 carries 100 + 2, heard once for the first load and once for the reload.
    EXPECT_EQ(levelsHeard, (std::vector<int>{102, 102}));
    ASSERT_EQ(switcher->switches.size(), 1u);
    EXPECT_EQ(switcher->switches[0].page, "MainPageUI");
    EXPECT_TRUE(switcher->switches[0].parameters.empty());
}

TEST_F(LevelFlowTest, LoadPrevWrapsToTheLastTemplate) {
    BuildGame(4);
    StepFrames(1);
    // Stepping back from index 0 gives the last of four templates, 3.
    levelManager->LoadPrev();
    EXPECT_EQ(LiveLevelName(), "Level3");
    EXPECT_EQ(StoredLevel(), 3);
}

TEST_F(LevelFlowTest, TheEndOfALevelOpensTheEndPageWithOutcomeAndCoins) {
    BuildGame(2);
    score->SetScore(230);
    StepFrames(1);
    gameFinished->Raise(false);

    // The list was not cleared, so a count of one also shows that building the game and loading
    // the first level ask for no page.
    ASSERT_EQ(switcher->switches.size(), 1u);
    const auto& parameters = switcher->switches[0].parameters;
    EXPECT_EQ(switcher->switches[0].page, "EndGamePageUI");
    ASSERT_EQ(parameters.size(), 2u);
    EXPECT_EQ(GameFrame::BoolAt(parameters, 0), false);
    EXPECT_EQ(GameFrame::IntAt(parameters, 1), 230);
    ASSERT_NE(switcher->CurrentActivePage(), nullptr);
    EXPECT_EQ(switcher->CurrentActivePage()->TypeName(), "EndGamePageUI");
    EXPECT_TRUE(switcher->CurrentActivePage()->isActivated);
}

TEST_F(LevelFlowTest, TheLevelInterfaceShowsWhilePlayIsOn) {
    BuildGame(2);
    StepFrames(1);
    EXPECT_FALSE(LevelUiShown(0));
    startGame->Raise(true);
    EXPECT_TRUE(LevelUiShown(0));
    gameFinished->Raise(true);
    EXPECT_FALSE(LevelUiShown(0));
}

TEST_F(LevelFlowTest, DevelopmentKeysEndTheLevelOnlyInDevMode) {
    BuildGame(1);
    std::vector<bool> outcomes;
    gameFinished->OnGameFinished.Add(this, "hear", [&](bool isWin) { outcomes.push_back(isWin); });
    StepFrames(2);

    // The same key is tried with the mode off and then on, so the mode is the only difference.
    // Keys are queued before the step because a frame has to run for them to be read.
    services().Input().QueueKey("space");
    StepFrames(1);
    EXPECT_TRUE(outcomes.empty());

    services().SetDevMode(true);
    services().Input().QueueKey("space");
    StepFrames(1);
    services().Input().QueueKey("a");
    StepFrames(1);
    // Space ends the level as a win and "a" as a loss.
    EXPECT_EQ(outcomes, (std::vector<bool>{true, false}));
}

TEST_F(LevelFlowTest, HapticsArePreparedOnTheFirstFrameAndReleasedOnDisable) {
    BuildGame(1);
    StepFrames(1);
    EXPECT_EQ(haptics().events, (std::vector<std::string>{"prepare"}));
    controller->gameObject().SetActive(false);
    EXPECT_EQ(haptics().events, (std::vector<std::string>{"prepare", "release"}));

    // A disabled controller no longer opens the end page.
    gameFinished->Raise(true);
    EXPECT_TRUE(switcher->switches.empty());
}

TEST_F(LevelFlowTest, BrokenLevelListsAreLoggedWithoutACrash) {
    BuildGame(0);
    StepFrames(1);
    EXPECT_EQ(LiveLevelName(), "");
    // With no templates there is no valid index to move to in either direction, so both calls must
    // return and leave no live level.
    controller->LoadNextLevel();
    levelManager->LoadPrev();
    EXPECT_TRUE(engine::Log::Contains("Level Manager does not have level templates"));
}

TEST_F(LevelFlowTest, ATemplateWithoutLevelControllerIsLoggedAndNotAnnounced) {
    auto bare = engine::MakeTemplate(
        "Bare", [](engine::Scene& s) -> engine::GameObject& { return s.CreateObject("Bare"); });
    BuildGame(std::vector<engine::TemplatePtr>{bare});
    StepFrames(1);

    // The copy still becomes the live level; only the announcement is left out.
    EXPECT_EQ(LiveLevelName(), "Bare");
    EXPECT_TRUE(levelsHeard.empty());
    EXPECT_TRUE(engine::Log::Contains("does not have a LevelController"));
}

}  // namespace
