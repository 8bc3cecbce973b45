/*
 * Checks that Range includes its start but not its end, that random points stay within the unit
 * circle and sphere, and that equal seeds repeat the draws.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace {

TEST(RandomTest, EmptyRangeGivesItsStartAndSeedRepeatsTheDraws) {
    engine::Random random(7);
    EXPECT_EQ(random.Range(4, 4), 4);
    // An end below the start also gives the start.
    EXPECT_EQ(random.Range(5, 2), 5);
    for (int i = 0; i < 100; ++i) {
        const int value = random.Range(-3, 3);
        EXPECT_GE(value, -3);
        EXPECT_LT(value, 3);
    }
    engine::Random a(99);
    engine::Random b(99);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
        // Both generators must make the same calls in the same order, or the next Range values
        // would differ.
        EXPECT_LE(glm::length(a.InsideUnitCircle()), 1.0f);
        EXPECT_LE(glm::length(b.InsideUnitCircle()), 1.0f);
        EXPECT_LE(glm::length(a.InsideUnitSphere()), 1.0f);
        EXPECT_LE(glm::length(b.InsideUnitSphere()), 1.0f);
    }
}

}  // namespace
