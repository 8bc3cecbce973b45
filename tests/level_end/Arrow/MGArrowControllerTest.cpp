/*
 * Follows the arrow through one and a half swings: from its start angle to its end angle, halfway
 * back, and then stopped.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "level_end/Arrow/MGArrowController.h"
#include "tests/support/SceneFixture.h"

namespace {

class MGArrowControllerTest : public testing_support::SceneFixture {
  protected:
    void SetUp() override {
        engine::GameObject& object = scene().CreateObject("Arrow");
        rect = &object.AddComponent<engine::ui::RectTransform>();
        MG::Arrow::MGArrowAnimationData::Values values;
        values.durationInSeconds = 1.0f;
        // An even pace makes the expected angles simple: 80 degrees in a second, about 1.3 in a
        // frame, which the tolerance of 3 covers.
        values.ease = engine::Ease::Linear;
        values.loopType = engine::LoopType::Yoyo;
        values.startPosition = {0, 0, -40};
        values.endPosition = {0, 0, 40};
        controller = &object.AddComponent<MG::Arrow::MGArrowController>(
            {.animationData = std::make_shared<MG::Arrow::MGArrowAnimationData>(values),
             .rectTransform = rect});
    }

    /// The turn as a signed angle: Euler angles read back in [0, 360).
    float Turn() const { return std::remainder(controller->Position(), 360.0f); }

    engine::ui::RectTransform* rect = nullptr;
    MG::Arrow::MGArrowController* controller = nullptr;
};

TEST_F(MGArrowControllerTest, TurnsFromTheStartToTheEndAndBackUntilStopped) {
    // Puts the arrow away from its start angle, so that the jump to -40 when rotation begins can
    // be seen.
    rect->transform().SetLocalEulerAngles({0, 0, 10});
    controller->SetActiveRotation(true);
    // An angle of -40 reads back as 320, and the remainder by 360 brings it to -40 again.
    EXPECT_NEAR(Turn(), -40.0f, 1e-3f) << "every start begins at the start";
    StepSeconds(0.5f);
    EXPECT_NEAR(Turn(), 0.0f, 3.0f);
    StepSeconds(0.5f);
    EXPECT_NEAR(Turn(), 40.0f, 3.0f);
    StepSeconds(0.5f);
    EXPECT_NEAR(Turn(), 0.0f, 3.0f) << "and back";
    controller->SetActiveRotation(false);
    EXPECT_FALSE(controller->IsRotating());
    // Stopping must hold the angle, with no return to the start and no run to the end.
    const float stopped = controller->Position();
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(controller->Position(), stopped);
}

}  // namespace
