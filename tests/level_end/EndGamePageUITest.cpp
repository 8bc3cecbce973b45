/*
 * Plays the end of a level through the page and checks the score, the level that loads and the
 * handlers left behind. EndLevel sets the coins and finishes the level, Claim opens the reward
 * break, and WatchBreak or CloseBreakEarly answers it. After a win, a watched break pays the base
 * times the multiplier and a closed one pays the base alone, both less the coins already credited
 * during the level. A loss pays nothing and replays the same level. The steps depend on time: the
 * claim buttons accept input after 0.1 s and the continue button appears after 2 s.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "frame/pages/MainPageUI.h"
#include "tests/level_end/LevelEndFixture.h"

namespace {

// The button amounts have two spaces before the sprite, the counter only one.
const std::string kGlyph = "  <sprite=0>";

class EndGamePageUITest : public level_end_tests::LevelEndFixture {
  protected:
    void SetUp() override { BuildGame(); }

    /// Ends level 0 with this many coins in the store and this many earned in the level.
    void EndLevel(bool isWin, int coins = 40, int localCoins = 0) {
        // The total already includes the coins earned in the level: 40 with 15 local means 25
        // before it began.
        score->SetScore(coins);
        score->SetLocalScore(localCoins);
        FinishLevel(isWin);
    }
    void Claim() {
        // The claim buttons take no input for the first 0.1 s, so a click right after opening
        // would come too early.
        StepSeconds(0.2f);
        (page->IsWin() ? claimWin : claimLose)->Click();
    }
    /// Lets the break run out; its answer is true.
    void WatchBreak() { StepSeconds(level_end_tests::kBreakSeconds + 0.1f); }
    /// Closes the break after half a second; its answer is false.
    void CloseBreakEarly() {
        StepSeconds(0.5f);
        closeBreak->Click();
        // Lets the frame in which the break was closed finish, so that work due at its end is done
        // before the checks.
        StepFrames(1);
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
    // The base became what the level earned, at least its 100 promised coins, and not the coin
    // total; the amount shows the arrow's starting sector, x5.
    EXPECT_EQ(page->BaseMoneyForLevel(), 100);
    EXPECT_EQ(amountWin->GetText(), "500" + kGlyph);
    EXPECT_EQ(counterText->GetText(), "100 <sprite=0>");
    const std::vector<std::string> sounds = audioManager->TakePlayedOperations();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "PlayWin"), sounds.end());
}

TEST_F(EndGamePageUITest, TheBaseIsWhatTheLevelEarnedAtLeastItsPromisedCoins) {
    EndLevel(true, 900, 140);
    EXPECT_EQ(page->BaseMoneyForLevel(), 140);
    page->SetBaseMoneyForLevel(7);
    // Raising the event by hand sets the multiplier without the arrow: 7 x 1.5 = 10.5, shown as
    // 10.
    miniGame->OnGameStateChanged.Raise(1.5f);
    EXPECT_EQ(amountWin->GetText(), "10" + kGlyph) << "cut toward zero";
}

TEST_F(EndGamePageUITest, ALossOffersAnotherTryAndNoCoins) {
    // The text is set beforehand to show that opening after a loss leaves it alone.
    amountLose->SetText("Another try");
    EndLevel(false, 900, 140);
    EXPECT_TRUE(losePanel->ActiveSelf());
    EXPECT_FALSE(winPanel->ActiveSelf());
    EXPECT_EQ(amountLose->GetText(), "Another try");
    EXPECT_FALSE(miniGame->ArrowController()->IsMoving()) << "no multiplier to play for";
    EXPECT_EQ(miniGame->OnGameStateChanged.Count(), 0u);
}

TEST_F(EndGamePageUITest, ClaimsTakeInputAfterATenthAndContinueShowsAfterTwoSeconds) {
    EndLevel(true);
    // The checks fall at 0.08, 0.12, 1.92 and 2.04 s, just before and just after the two limits of
    // 0.1 and 2 s.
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
    // The 15 coins of the level are already part of the 40, so nothing is added; only the level's
    // own count is cleared.
    EXPECT_EQ(score->Score(), 40);
    EXPECT_EQ(score->LocalScore(), 0);
    EXPECT_EQ(LevelIndex(), 1);
    EXPECT_EQ(Page(), "MainPageUI");
    EXPECT_FALSE(page->isActivated);
}

TEST_F(EndGamePageUITest, ContinueAndAnyBreakAfterALossReplayTheSameLevelAndPayNothing) {
    // Both answers of the break must end alike. The level index stays 0, so the second round ends
    // the same level again.
    for (bool watched : {true, false}) {
        EndLevel(false, 40, 5);
        Claim();
        ASSERT_TRUE(rewardBreak->IsOpen());
        if (watched) {
            WatchBreak();
        } else {
            CloseBreakEarly();
        }
        StepFrames(1);
        EXPECT_EQ(score->Score(), 40) << watched;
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

TEST_F(EndGamePageUITest, AWatchedClaimFliesTheCoinsAndLoadsAfterTheirWait) {
    EndLevel(true, 40, 15);  // x5 of 100: 500, of which 15 were credited in the level already
    Claim();
    EXPECT_FALSE(claimWin->gameObject().ActiveSelf());
    EXPECT_FALSE(miniGame->ArrowController()->IsMoving()) << "the arrow froze";
    EXPECT_TRUE(rewardBreak->IsOpen());
    WatchBreak();
    ASSERT_EQ(flights.size(), 1u);
    // The 500 on the button less the 15 already credited. Flying the full 500 would pay those 15
    // twice; this way 40 becomes 525.
    EXPECT_EQ(flights[0].reward, 485);
    EXPECT_FALSE(flights[0].isWorldPosition);
    EXPECT_EQ(flights[0].position, amountWin->transform().Position());
    EXPECT_EQ(score->Score(), 525) << "the counter credits the flight at once";
    StepSeconds(2.0f);
    EXPECT_EQ(LevelIndex(), 0) << "DelayInSeconds + 2 = 2.1 s";
    StepSeconds(0.15f);
    EXPECT_EQ(LevelIndex(), 1);
    // The flight has credited the reward, so loading the level must not add it again.
    EXPECT_EQ(score->Score(), 525) << "paid once";
    EXPECT_EQ(score->LocalScore(), 0);
}

/// A claim watched to its end at each multiplier of the bar.
class EndGamePageClaimTest : public EndGamePageUITest,
                             public ::testing::WithParamInterface<std::size_t> {};

TEST_P(EndGamePageClaimTest, MakesTheLevelPayBaseTimesMultiplierInAllOnce) {
    const std::size_t sector = GetParam();
    // The even sectors 0, 2 and 4 stand for entries 0, 1 and 2 of the multiplier table.
    const int multiplier = static_cast<int>(level_end_tests::kMultipliers[sector / 2]);
    EndLevel(true, 40, 15);
    // Moves the arrow in from the sector's left edge; the next check makes sure that it landed on
    // the expected multiplier.
    PutArrow(level_end_tests::kSectorLeft[sector] + 40.0f);
    ASSERT_EQ(page->Multiplier(), static_cast<float>(multiplier));
    Claim();
    WatchBreak();
    // Long enough for the wait after the flight, so a second payment on loading would show up too.
    StepSeconds(5.0f);
    EXPECT_EQ(LevelIndex(), 1);
    // 40 at the end of the level held the 15 it earned: the level paid 100 x multiplier.
    EXPECT_EQ(score->Score(), 40 - 15 + 100 * multiplier);
    EXPECT_EQ(flights.size(), 1u);
}

// These are sector indices, not multipliers.
INSTANTIATE_TEST_SUITE_P(Multipliers, EndGamePageClaimTest, ::testing::Values(0u, 2u, 4u));

TEST_F(EndGamePageUITest, AnEarnedRewardNotAboveTheBaseLoadsAtTheEndOfTheFrame) {
    EndLevel(true, 40, 15);
    Claim();
    // The amount is now 100 x 1, not above the base of 100, so no coins fly and no wait follows.
    // The base is still paid, less the 15 already credited: 125.
    miniGame->OnGameStateChanged.Raise(1.0f);  // the amount equals the base
    WatchBreak();
    EXPECT_TRUE(flights.empty());
    EXPECT_EQ(LevelIndex(), 1);
    EXPECT_EQ(score->Score(), 40 + 100 - 15);
}

TEST_F(EndGamePageUITest, ABreakClosedEarlyAfterAWinPaysTheBase) {
    EndLevel(true, 40, 15);
    Claim();
    // The arrow's x5 no longer counts: the base of 100 less 15 is added to 40, giving 125.
    CloseBreakEarly();
    EXPECT_TRUE(flights.empty());
    EXPECT_EQ(LevelIndex(), 1);
    EXPECT_EQ(score->Score(), 40 + 100 - 15);
}

TEST_F(EndGamePageUITest, ContinueDuringTheEarnedWaitLoadsOnceAndPaysNothingMore) {
    EndLevel(true, 40);
    StepSeconds(2.1f);
    // Clicked directly, as the buttons have long been active. The wait before this click brings up
    // the continue button, which is needed below.
    claimWin->Click();
    WatchBreak();
    EXPECT_EQ(score->Score(), 540);
    // Loads the next level while the claim's own load is still waiting. The 3 s that follow
    // outlast that wait, and a second load would make the index 2.
    continueButton->Click();
    StepSeconds(3.0f);
    EXPECT_EQ(LevelIndex(), 1) << "no level skipped";
    EXPECT_EQ(score->Score(), 540);
}

TEST_F(EndGamePageUITest, TwoOpeningsWithoutACloseLeaveNoRewardHandlerBehind) {
    EndLevel(true);
    // Opens the page again without closing it. Two handlers left on the event would answer a
    // single reward twice, so the count must stay at 1.
    EndLevel(false);
    EXPECT_EQ(adv->OnGetReward.Count(), 1u);
    switcher->SwitchPageOn<GameFrame::MainPageUI>({});
    EXPECT_EQ(adv->OnGetReward.Count(), 0u);
    EXPECT_EQ(miniGame->OnGameStateChanged.Count(), 0u);
}

TEST_F(EndGamePageUITest, APageClosedBeforeItsButtonsAreDueNeverShowsThem) {
    EndLevel(true);
    StepSeconds(0.05f);
    // Closed at 0.05 s, before either delay is over. The 2.5 s below run past both, so a delayed
    // call that survived the close would show here.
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
    // Continue closes the page, and closing it after a win moves the step from 1 to 2.
    continueButton->Click();
    EXPECT_EQ(rewardData->RewardStepUnlock(), 2);
}

TEST_F(EndGamePageUITest, InRandomLevelModeTheCaptionIsEmpty) {
    // Set before the level ends, because the caption is written when the page opens.
    levelData->SetLevelRandomMode(true);
    EndLevel(true);
    EXPECT_EQ(page->LevelText()->GetText(), "");
}

}  // namespace
