/*
 * Checks that a line keeps its points within its count and that a material keeps its keywords as a
 * sorted set without duplicates.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/Material.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Vec3;

class LineRendererTest : public testing_support::SceneFixture {};

// With a count of 3 the valid indexes are 0 to 2, so writes to 3 and -1 change nothing and are
// logged. Unset points and reads out of range give zero, and a negative count becomes 0.
TEST_F(LineRendererTest, PointsOutsideTheCountAreRefusedWithoutHarm) {
    auto& line = scene().CreateObject("Circle").AddComponent<engine::LineRenderer>();
    line.SetPositionCount(3);
    line.SetPosition(1, {1, 2, 3});
    line.SetPosition(3, {9, 9, 9});
    line.SetPosition(-1, {9, 9, 9});
    EXPECT_TRUE(engine::Log::Contains("outside the 3 points"));
    EXPECT_EQ(line.Positions(), (std::vector<Vec3>{{0, 0, 0}, {1, 2, 3}, {0, 0, 0}}));
    EXPECT_EQ(line.GetPosition(7), Vec3(0, 0, 0));
    line.SetPositionCount(-2);
    EXPECT_EQ(line.PositionCount(), 0);
}

// Enabling a keyword twice stores it once, and disabling one that was never set does nothing.
TEST(MaterialTest, KeywordsSwitchOnAndOffAndReadBackInOrder) {
    engine::Material material("Reward", "chest");
    material.EnableKeyword("_EMISSION");
    material.EnableKeyword("_ALPHA");
    material.EnableKeyword("_EMISSION");
    EXPECT_TRUE(material.IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(material.Keywords(), (std::set<std::string>{"_ALPHA", "_EMISSION"}));
    material.DisableKeyword("_EMISSION");
    material.DisableKeyword("_NEVER_SET");
    EXPECT_FALSE(material.IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(material.MainTexture(), "chest");
}

}  // namespace
