/*
 * Checks that adding a component with a missing reference or a number outside its limits stops the
 * program with a telling message. Each helper builds its own scene with one wrong value and runs
 * inside a death test, so the stop ends a child process and not the test run. Where the contract
 * checks are compiled out, the test is skipped.
 */
#include <memory>
#include <typeinfo>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/levels/GameController.h"
#include "frame/pages/MainPageUI.h"
#include "frame/pages/TextBlink.h"
#include "frame/utils/MovementToPoin.h"

namespace {

class AuthoringCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
#if !MERGELINGS_ASSERTS
        GTEST_SKIP() << "engine contract checks are compiled out of this build";
#endif
        // In this style the child process starts the test binary afresh and runs up to the death
        // test, instead of going on from a forked copy.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

/// A game controller whose every reference but the page switcher is set.
void AddControllerWithoutPages() {
    engine::Scene scene;
    engine::GameObject& game = scene.CreateObject("Game");
    GameFrame::GameController::Authoring authoring;
    authoring.gameIsFinishedEvent = std::make_shared<GameFrame::GameIsFinishedEvent>();
    // The level list may be empty here: the manager just has to exist, so that the page switcher
    // is the one thing missing.
    authoring.levelManager = game.AddComponent<GameFrame::LevelManager>(
        {std::make_shared<GameFrame::LevelManagerData>(std::vector<engine::TemplatePtr>{}),
         std::make_shared<GameFrame::LevelChangedEvent>()});
    authoring.endPageClass = &typeid(GameFrame::MainPageUI);
    authoring.playerData = std::make_shared<GameFrame::ScoreData>();
    game.AddComponent<GameFrame::GameController>(authoring);
}

/// A blink whose opacity lies above full.
void AddBlinkPastFullOpacity() {
    engine::Scene scene;
    engine::GameObject& object = scene.CreateObject("Caption");
    object.AddComponent<engine::ui::RectTransform>();
    auto& text = object.AddComponent<engine::ui::Text>();
    object.AddComponent<GameFrame::TextBlink>({text, 1.5f, 0.3f});
}

/// A movement that lasts less than nothing to each point.
void AddMovementOfNegativeDuration() {
    engine::Scene scene;
    GameFrame::MovementToPoin::Authoring authoring;
    authoring.pointArray = {scene.CreateObject("Point")};
    // The point itself is valid, so the negative duration alone triggers the stop.
    authoring.durationMove = -1.0f;
    scene.CreateObject("Mover").AddComponent<GameFrame::MovementToPoin>(authoring);
}

TEST_F(AuthoringCheckTest, ADefinitionWithAMissingReferenceOrANumberOutsideItsLimitStops) {
    EXPECT_DEATH(AddControllerWithoutPages(), "the game controller has no page switcher");
    // The expected text is a regular expression matched against the child's error output, so the
    // brackets need escaping.
    EXPECT_DEATH(AddBlinkPastFullOpacity(), "the blink's fade value is outside \\[0, 1\\]");
    EXPECT_DEATH(AddMovementOfNegativeDuration(), "delay or duration is negative");
}

}  // namespace
