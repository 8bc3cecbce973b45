/*
 * Checks that the coin count lives in the settings store under "Score", while the local count
 * lives in memory. Tests write through the score object or straight into the store, then read the
 * other side to prove that nothing is cached. Change callbacks and the store's flush counter show
 * what a write does besides storing.
 */
#include <vector>

#include <gtest/gtest.h>

#include "frame/events/ScoreData.h"
#include "tests/support/SceneFixture.h"

namespace {

class ScoreDataTest : public testing_support::SceneFixture {
  protected:
    GameFrame::ScoreData score;
};

TEST_F(ScoreDataTest, ReadsZeroOnAFirstRunAndAlwaysReadsTheStore) {
    EXPECT_EQ(score.Score(), 0);
    score.SetScore(40);
    EXPECT_EQ(services().Settings().GetInt("Score"), 40);

    // Whoever writes the store, Score shows it: nothing is served from memory.
    services().Settings().SetInt("Score", 75);
    EXPECT_EQ(score.Score(), 75);

    // A negative count in the stored file (edited, or a newer version's) reads as no coins.
    services().Settings().SetInt("Score", -30);
    EXPECT_EQ(score.Score(), 0);
}

TEST_F(ScoreDataTest, EveryWriteStoresAndNotifiesAlsoWhenUnchanged) {
    std::vector<int> heard;
    // Only the address of this variable matters: it identifies the subscriber.
    const int owner = 0;
    score.OnScoreChanged.Add(&owner, "hear", [&](int value) { heard.push_back(value); });
    score.SetScore(10);
    // With the key gone, finding it again after a second write of 10 proves that an equal value is
    // stored and not skipped.
    services().Settings().DeleteKey("Score");
    score.SetScore(10);

    EXPECT_EQ(heard, (std::vector<int>{10, 10}));
    EXPECT_TRUE(services().Settings().HasKey("Score"));
}

TEST_F(ScoreDataTest, WritesDoNotFlushTheStore) {
    // Taken as a baseline, so the check does not depend on flushes made earlier.
    const int flushes = services().Settings().FlushCount();
    score.SetScore(5);
    score.Save();
    EXPECT_EQ(services().Settings().FlushCount(), flushes);
}

TEST_F(ScoreDataTest, LocalScoreIsMemoryOnlyAndNeverStored) {
    EXPECT_EQ(score.LocalScore(), 0);
    score.SetLocalScore(25);
    EXPECT_EQ(score.LocalScore(), 25);
    EXPECT_EQ(score.Score(), 0);

    Restart();
    GameFrame::ScoreData nextRun;
    EXPECT_EQ(nextRun.LocalScore(), 0);
}

}  // namespace
