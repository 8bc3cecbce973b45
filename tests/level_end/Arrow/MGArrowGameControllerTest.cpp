/*
 * Checks how the arrow's x becomes a multiplier: first the condition ranges and the multiplier
 * text alone, then the running mini-game with its five sectors. The mini-game fixture records each
 * value raised on OnGameStateChanged. Its tests place the arrow by hand, let a frame pass and
 * compare the recorded values, the ticks and the marks.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "level_end/Arrow/MGSectorConditionData.h"
#include "tests/level_end/LevelEndFixture.h"

namespace {

using MG::Arrow::MGSectorConditionData;
using MG::Arrow::MGSectorController;

struct RangeCase {
    float position;
    int met;  ///< 1 or 2: the range met; 0: none
};

class ConditionRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ConditionRangeTest, BothRangesIncludeTheirBoundsAndMarkTheirSector) {
    // Each range is given upper bound first: {10, 0} covers 0 to 10 and {30, 20} covers 20 to 30,
    // so 15 lies in neither.
    const MGSectorConditionData condition(nullptr, {10.0f, 0.0f, 30.0f, 20.0f});
    EXPECT_EQ(condition.IsMetCondition(GetParam().position, nullptr, nullptr), GetParam().met != 0);
}

// The cases take both bounds of each range, points just outside, and NaN, which fails every
// ordered comparison and so meets nothing.
INSTANTIATE_TEST_SUITE_P(Positions, ConditionRangeTest,
                         ::testing::Values(RangeCase{0.0f, 1}, RangeCase{10.0f, 1},
                                           RangeCase{5.0f, 1}, RangeCase{20.0f, 2},
                                           RangeCase{30.0f, 2}, RangeCase{15.0f, 0},
                                           RangeCase{-0.001f, 0}, RangeCase{30.001f, 0},
                                           RangeCase{std::numeric_limits<float>::quiet_NaN(), 0}));

TEST(ConditionRangeBoundsTest, ARangeWhoseUpperBoundIsBelowItsLowerIsNeverMet) {
    // Both ranges have upper bound 0 and lower bound 10, and no position is at most 0 and at least
    // 10 at once.
    const MGSectorConditionData condition(nullptr, {0.0f, 10.0f, 0.0f, 10.0f});
    for (float position : {-1.0f, 0.0f, 5.0f, 10.0f}) {
        EXPECT_FALSE(condition.IsMetCondition(position, nullptr, nullptr)) << position;
    }
}

TEST(SectorTextTest, TheMultiplierIsShownInItsShortestForm) {
    EXPECT_EQ(MGSectorController::MultiplierText(2.0f), "x2");
    EXPECT_EQ(MGSectorController::MultiplierText(1.5f), "x1.5");
    EXPECT_EQ(MGSectorController::MultiplierText(0.1f), "x0.1");
}

class MGArrowGameControllerTest : public level_end_tests::LevelEndFixture {
  protected:
    void SetUp() override {
        BuildMiniGameOnly();
        // The recorder is added before any start, because the first report is raised inside
        // StartMinigame itself.
        miniGame->OnGameStateChanged.Add(
            this, "record", [this](float multiplier) { reported.push_back(multiplier); });
    }
    std::vector<float> reported;
};

TEST_F(MGArrowGameControllerTest, SectorsShowTheirMultiplierAndTakeTheirColours) {
    // Sector [4] takes its data from index 4 / 2 = 2 of the fixture's multipliers, which is 5.
    const auto* text = sectors[4]->gameObject().GetComponentInChildren<engine::ui::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "x5");
    const auto* image = sectors[2]->gameObject().GetComponent<engine::ui::Image>();
    EXPECT_EQ(sectors[2]->GetColorBlock().normalColor, image->Color());
    EXPECT_EQ(sectors[2]->GetToggle()->Colors().selectedColor,
              sectors[2]->GetToggle()->MarkGraphic()->Color());
}

TEST_F(MGArrowGameControllerTest, TheStartingSectorIsReportedAtOnceWithATick) {
    miniGame->StartMinigame();
    EXPECT_EQ(reported, std::vector<float>{5.0f}) << "inside the start call";
    EXPECT_EQ(TakeTicks(), 1);
    EXPECT_TRUE(IsMarked(4));
    EXPECT_FLOAT_EQ(miniGame->gameObject().GetComponent<engine::ui::CanvasGroup>()->Alpha(), 1.0f);
}

TEST_F(MGArrowGameControllerTest, OnlyAChangeOfMultiplierTicksAndReports) {
    miniGame->StartMinigame();
    // Discards the tick of the start, so the counts below cover only the moves.
    TakeTicks();
    PutArrow(60.0f);  // sector [3], x3
    EXPECT_EQ(reported, (std::vector<float>{5.0f, 3.0f}));
    EXPECT_EQ(TakeTicks(), 1);
    PutArrow(100.0f);  // still sector [3]
    EXPECT_EQ(TakeTicks(), 0);
    // Sector [2] spans -120 to -41. The mark follows the sector, while the tick and the report
    // follow the multiplier, which stays 3.
    PutArrow(-80.0f);  // sector [2]: another sector with the same x3
    EXPECT_EQ(reported.size(), 2u);
    EXPECT_EQ(TakeTicks(), 0);
    EXPECT_TRUE(IsMarked(2));
    EXPECT_FALSE(IsMarked(3)) << "the marks are one exclusive group";
    // Sector [0] ends at -121 and sector [2] begins at -120, so no condition is met and the last
    // state stays.
    PutArrow(-120.5f);  // in the gap between two ranges: nothing changes
    EXPECT_EQ(reported.size(), 2u);
    EXPECT_TRUE(IsMarked(2));
    PutArrow(-121.0f);  // the upper bound of sector [0], x2
    EXPECT_EQ(reported.back(), 2.0f);
    EXPECT_EQ(TakeTicks(), 1);
}

TEST_F(MGArrowGameControllerTest, AFrozenGameRestartedReportsOnlyANewMultiplier) {
    miniGame->StartMinigame();
    miniGame->StopMinigame(false);
    EXPECT_FLOAT_EQ(miniGame->gameObject().GetComponent<engine::ui::CanvasGroup>()->Alpha(), 1.0f);
    // A stop with false keeps the last multiplier and leaves the group visible, so this start
    // finds x5 unchanged and stays silent.
    miniGame->StartMinigame();
    EXPECT_EQ(reported.size(), 1u) << "x5 again, as reported last";
    miniGame->StopMinigame(true);
    // No sector has the multiplier -1, so after a full stop the next start differs from it and
    // reports.
    EXPECT_FLOAT_EQ(miniGame->PrevMultiplier(), -1.0f);
    EXPECT_FLOAT_EQ(miniGame->gameObject().GetComponent<engine::ui::CanvasGroup>()->Alpha(), 0.0f);
    TakeTicks();
    miniGame->StartMinigame();
    EXPECT_EQ(reported, (std::vector<float>{5.0f, 5.0f})) << "after a full stop it reports again";
    EXPECT_EQ(TakeTicks(), 1);
}

TEST_F(MGArrowGameControllerTest, AStoppedGameNoLongerChecksAndRestartsFromTheDefaultPlace) {
    miniGame->StartMinigame();
    miniGame->StopMinigame(false);
    // 60 lies in sector [3], x3, so a check still running would add a second report.
    PutArrow(60.0f);
    EXPECT_EQ(reported.size(), 1u);
    miniGame->StartMinigame();
    EXPECT_FLOAT_EQ(arrow->AnchoredPosition().x, 0.0f);
}

}  // namespace
