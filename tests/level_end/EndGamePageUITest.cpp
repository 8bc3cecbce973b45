/*
 * Follows the end page from the end of a level to the next load: what it shows, when its buttons
 * work and what each way out pays. A test ends the level through the fixture, then either claims
 * and raises the advertising result by hand, or presses continue. Time is stepped to just before
 * and just after each delay of the page. The base is the coin total at the end of the level, the
 * amount is the base times the arrow's multiplier, and the local coins are those already credited
 * during play.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "frame/pages/MainPageUI.h"
#include "tests/level_end/LevelEndFixture.h"

namespace {

// Follows the number in the claim amounts with two spaces; the coin counter uses only one.
const std::string kGlyph = "  <sprite=0>";

class EndGamePageUITest : public level_end_tests::LevelEndFixture {
  protected:
    void SetUp() override { BuildGame(); }

    /// Ends level 0 with this many coins in the store and this many earned in the level.
    void EndLevel(bool isWin, int coins = 40, int localCoins = 0) {
        // Both scores are set before the level ends, because ending it opens the page and fixes
        // the base from the total.
        score->SetScore(coins);
        score->SetLocalScore(localCoins);
        FinishLevel(isWin);
    }
    // Waits past the 0.1 s during which the claim buttons refuse input, then clicks both, so the
    // same helper serves a win and a loss.
    void Claim() {
        StepSeconds(0.2f);
        claimWin->Click();
        claimLose->Click();
    }
    int LevelIndex() const { return levelData->LevelIndex(); }
};

TEST_F(EndGamePageUITest, OpeningAfterAWinShowsTheOutcomeAndTheStartingAmountAtOnce) {
    EndLevel(true, 40);
    EXPECT_EQ(Page(), "EndGamePageUI");
    EXPECT_TRUE(winPanel->ActiveSelf());
    EXPECT_FALSE(losePanel->ActiveSelf());
    EXPECT_TRUE(claimWin->gameObject().ActiveSelf());
    EXPECT_FALSE(continueButton->gameObject().ActiveSelf());
    EXPECT_EQ(page->LevelText()->GetText(), "Level 1");
    // The base became the coin total when the level ended, after the page opened; the amount
    // shows the arrow's starting sector, x5.
    EXPECT_EQ(page->BaseMoneyForLevel(), 40);
    EXPECT_EQ(amountWin->GetText(), "200" + kGlyph);
    EXPECT_EQ(amountLose->GetText(), "200" + kGlyph);
    EXPECT_EQ(counterText->GetText(), "40 <sprite=0>");
    // Opening the page also starts the mini-game, whose first tick lands in the same list, so the
    // win sound is searched for.
    const std::vector<std::string> sounds = audioManager->TakePlayedOperations();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "PlayWin"), sounds.end());
}

TEST_F(EndGamePageUITest, TheAmountIsTheBaseTimesTheMultiplierCutTowardZero) {
    EndLevel(false);
    EXPECT_TRUE(losePanel->ActiveSelf());
    EXPECT_FALSE(winPanel->ActiveSelf());
    // 7 * 1.5 = 10.5, shown as 10. The event is raised directly, so the arrow's position plays no
    // part.
    page->SetBaseMoneyForLevel(7);
    miniGame->OnGameStateChanged.Raise(1.5f);
    EXPECT_EQ(amountWin->GetText(), "10" + kGlyph);
    EXPECT_EQ(amountLose->GetText(), "10" + kGlyph);
}

TEST_F(EndGamePageUITest, ClaimsTakeInputAfterATenthAndContinueShowsAfterTwoSeconds) {
    EndLevel(true);
    // 0.08 s and then 0.12 s lie on either side of the 0.1 s delay; below, 1.92 s and 2.04 s do
    // the same for the 2 s one.
    StepSeconds(0.08f);
    EXPECT_FALSE(claimWin->Interactable());
    StepSeconds(0.04f);
    EXPECT_TRUE(claimWin->Interactable());
    EXPECT_TRUE(claimLose->Interactable());
    StepSeconds(1.8f);
    EXPECT_FALSE(continueButton->gameObject().ActiveSelf());
    StepSeconds(0.12f);
    EXPECT_TRUE(continueButton->gameObject().ActiveSelf());
}

TEST_F(EndGamePageUITest, ContinueAfterAWinLoadsTheNextLevelWithoutAddingCoins) {
    EndLevel(true, 40, 15);
    StepSeconds(2.1f);
    continueButton->Click();
    EXPECT_EQ(score->Score(), 40);
    EXPECT_EQ(score->LocalScore(), 0);
    EXPECT_EQ(LevelIndex(), 1);
    EXPECT_EQ(Page(), "MainPageUI");
    EXPECT_FALSE(page->isActivated);
}

TEST_F(EndGamePageUITest, ContinueAndAnyRewardAfterALossReloadTheSameLevel) {
    // Each pass sets both scores again and reloads level 0, so the second starts from the same
    // state as the first.
    for (bool earned : {false, true}) {
        EndLevel(false, 40, 5);
        Claim();
        adv->OnGetReward.Raise(earned);
        // The load waits for the end of the frame, so the results can be read only after one step.
        StepFrames(1);
        EXPECT_EQ(score->Score(), 40);
        EXPECT_EQ(LevelIndex(), 0);
        EXPECT_EQ(Page(), "MainPageUI");
    }
    EndLevel(false, 40, 5);
    StepSeconds(2.1f);
    continueButton->Click();
    EXPECT_EQ(score->Score(), 40);
    EXPECT_EQ(LevelIndex(), 0);
    EXPECT_EQ(score->LocalScore(), 0);
}

TEST_F(EndGamePageUITest, AnEarnedRewardAboveTheBaseFliesCoinsAndLoadsAfterTheirWait) {
    EndLevel(true, 40, 15);  // x5: 200, of which 15 were already credited in the level
    Claim();
    EXPECT_FALSE(claimWin->gameObject().ActiveSelf());
    EXPECT_FALSE(miniGame->ArrowController()->IsMoving()) << "the arrow froze";
    adv->OnGetReward.Raise(true);
    StepFrames(1);
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0].reward, 185);
    EXPECT_FALSE(flights[0].isWorldPosition);
    EXPECT_EQ(flights[0].position, amountWin->transform().Position());
    StepSeconds(2.0f);
    EXPECT_EQ(LevelIndex(), 0) << "DelayInSeconds + 2 = 2.1 s";
    StepSeconds(0.15f);
    EXPECT_EQ(LevelIndex(), 1);
    // 40 already in the store plus the 185 that flew. The 15 local coins are not paid twice.
    EXPECT_EQ(score->Score(), 225);
    EXPECT_EQ(score->LocalScore(), 0);
}

TEST_F(EndGamePageUITest, AnEarnedRewardNotAboveTheBaseLoadsAtTheEndOfTheFrame) {
    EndLevel(true, 40, 15);
    Claim();
    // 40 * 1 = 40 is not above the base of 40, so no coins fly and there is no wait for them.
    miniGame->OnGameStateChanged.Raise(1.0f);  // the amount equals the base
    adv->OnGetReward.Raise(true);
    StepFrames(1);
    EXPECT_TRUE(flights.empty());
    EXPECT_EQ(LevelIndex(), 1);
    EXPECT_EQ(score->Score(), 40 + 40 - 15);
}

TEST_F(EndGamePageUITest, ARewardNotEarnedAfterAWinPaysTheBase) {
    EndLevel(true, 40, 15);
    Claim();
    adv->OnGetReward.Raise(false);
    StepFrames(1);
    EXPECT_TRUE(flights.empty());
    EXPECT_EQ(LevelIndex(), 1);
    // The total of 40 plus the whole base of 40; unlike the earned reward, the 15 local coins are
    // not taken off.
    EXPECT_EQ(score->Score(), 80);
}

TEST_F(EndGamePageUITest, ContinueDuringTheEarnedWaitLoadsOnceAndPaysNothingMore) {
    EndLevel(true, 40);
    StepSeconds(2.1f);
    claimWin->Click();
    adv->OnGetReward.Raise(true);
    StepFrames(1);
    continueButton->Click();
    // This outlasts the 2.1 s wait of the earned reward, so a load still pending would have run by
    // now.
    StepSeconds(3.0f);
    EXPECT_EQ(LevelIndex(), 1) << "no level skipped";
    EXPECT_EQ(score->Score(), 40);
}

TEST_F(EndGamePageUITest, TwoOpeningsWithoutACloseLeaveNoRewardHandlerBehind) {
    EndLevel(true);
    EndLevel(false);
    // The second opening must replace the handler of the first; two handlers would answer one
    // reward twice.
    EXPECT_EQ(adv->OnGetReward.Count(), 1u);
    switcher->SwitchPageOn<GameFrame::MainPageUI>({});
    EXPECT_EQ(adv->OnGetReward.Count(), 0u);
    EXPECT_EQ(miniGame->OnGameStateChanged.Count(), 0u);
}

TEST_F(EndGamePageUITest, APageClosedBeforeItsButtonsAreDueNeverShowsThem) {
    EndLevel(true);
    // Closes before either delay has passed; the 2.5 s below would be enough for both.
    StepSeconds(0.05f);
    switcher->SwitchPageOn<GameFrame::MainPageUI>({});
    StepSeconds(2.5f);
    EXPECT_FALSE(continueButton->gameObject().ActiveSelf());
    EXPECT_FALSE(claimWin->Interactable());
}

TEST_F(EndGamePageUITest, TheRewardProgressShowsAfterAWinAndMovesOnWhenThePageCloses) {
    EndLevel(false);
    EXPECT_EQ(progressText->GetText(), "");
    switcher->SwitchPageOn<GameFrame::MainPageUI>({});
    EXPECT_EQ(rewardData->RewardStepUnlock(), 1) << "a loss moves nothing";
    EndLevel(true);
    EXPECT_EQ(progressText->GetText(), "50%");
    StepSeconds(2.1f);
    continueButton->Click();
    // Continue closes the page, and closing after a win moves the step from 1 to 2.
    EXPECT_EQ(rewardData->RewardStepUnlock(), 2);
}

TEST_F(EndGamePageUITest, InRandomLevelModeTheCaptionIsEmpty) {
    levelData->SetLevelRandomMode(true);
    EndLevel(true);
    EXPECT_EQ(page->LevelText()->GetText(), "");
}

}  // namespace
