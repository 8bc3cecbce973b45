#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "tests/board/GameDriverFixture.h"

namespace {

using engine::Vec2;

/// Where the first run's tutorial fingers point, as the screen shows them.
class TutorialFingersTest : public board_testing::GameDriverFixture {
  protected:
    engine::ui::Rect ScreenRectOf(const std::string& name) {
        engine::GameObject* object = scene().FindObject(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? object->GetComponent<engine::ui::RectTransform>()->ScreenRect()
                      : engine::ui::Rect{};
    }
    Vec2 CellOnScreen(int x, int z) {
        return ScreenOf("Point" + std::to_string(x) + std::to_string(z));
    }
    /// Distance of a point from the segment a-b.
    static float FromSegment(Vec2 point, Vec2 a, Vec2 b) {
        const float t = glm::clamp(glm::dot(point - a, b - a) / glm::dot(b - a, b - a), 0.f, 1.f);
        return glm::distance(point, a + (b - a) * t);
    }
};

TEST_F(TutorialFingersTest, TheShopAndStartFingersPointAtTheirButtons) {
    ASSERT_EQ(State()["tutorial"]["finger"], "shop");
    EXPECT_TRUE(ScreenRectOf("RangedShopButton").Contains(ScreenOf("ShopFinger")));

    Send(R"({"cmd":"tap","name":"RangedShopButton"})");
    SendJson({{"cmd", "drag"}, {"from", {{"cell", {0, 1}}}}, {"to", {{"cell", {0, 0}}}}});
    Step(40);  // the start finger grows into view
    ASSERT_EQ(State()["tutorial"]["finger"], "start");
    EXPECT_TRUE(ScreenRectOf("StartButton").Contains(ScreenOf("StartFinger")));
}

TEST_F(TutorialFingersTest, TheMergeFingerMovesFromTheBoughtMonsterOntoTheEqualStartingOne) {
    Send(R"({"cmd":"tap","name":"RangedShopButton"})");
    ASSERT_EQ(State()["tutorial"]["finger"], "merge");
    // The purchase put a ranged monster of level 0 on (0, 1), beside the starting one on (0, 0).
    const Vec2 bought = CellOnScreen(0, 1);
    const Vec2 starting = CellOnScreen(0, 0);

    std::vector<Vec2> path;
    for (int frame = 0; frame < 100; ++frame) {  // a cycle: hold, move, hold
        path.push_back(ScreenOf("MergeFinger"));
        Step(1);
    }
    EXPECT_LT(glm::distance(path.front(), bought), 1.0f);
    EXPECT_LT(glm::distance(path.back(), starting), 1.0f);
    for (const Vec2& point : path) {
        EXPECT_LT(FromSegment(point, bought, starting), 1.0f);
    }
    // It moves along the way, not in one jump.
    EXPECT_GT(glm::distance(path[50], bought), 10.0f);
    EXPECT_GT(glm::distance(path[50], starting), 10.0f);
}

}  // namespace
