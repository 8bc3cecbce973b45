/*
 * Checks the end page of the fully built game after a win, when an arrow sweeps over a bar of
 * sectors that each show a multiplier. One test holds the arrow over each sector in turn and
 * compares the text shown with the multiplier the page reports. The other lets the arrow run and
 * follows its position over time.
 */
#include <string>

#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "content/frame/FrameAssets.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "frame/settings/SettingsPageUI.h"
#include "level_end/Arrow/MGArrowGameController.h"
#include "level_end/EndGamePageUI.h"
#include "tests/support/SceneFixture.h"

namespace {

/// The game's own end page, opened after a win.
class EndPageContentTest : public testing_support::SceneFixture {
  protected:
    void SetUp() override {
        content::BuildGame(scene());
        StepFrames(2);
        content::FrameAssets::Of(scene()).gameIsFinishedEvent->Raise(true);
        page = scene().FindObjectOfType<EndGamePageUI>(true);
        game = scene().FindObjectOfType<MG::Arrow::MGArrowGameController>();
        // Fatal checks: if one fails, SetUp stops before the pointers are used and GoogleTest
        // skips the test body.
        ASSERT_NE(page, nullptr);
        ASSERT_NE(game, nullptr);
        arrow = game->ArrowController()->gameObject().GetComponent<engine::ui::RectTransform>();
    }
    void TearDown() override {
        // This setting is static and outlives the scene, so it is put back for the tests that
        // follow.
        GameFrame::SettingsPageUI::vibrationsEnabled = true;
        SceneFixture::TearDown();
    }

    EndGamePageUI* page = nullptr;
    MG::Arrow::MGArrowGameController* game = nullptr;
    engine::ui::RectTransform* arrow = nullptr;
};

TEST_F(EndPageContentTest, TheMultiplierShownUnderTheArrowIsTheOnePaid) {
    // The minigame already runs after SetUp, so it is stopped here to let each pass of the loop
    // start it anew.
    game->StopMinigame(false);
    const std::vector<std::string> expected = {"x1.5", "x2", "x3", "x2", "x1.5"};
    for (std::size_t i = 0; i < MG::Arrow::MGArrowGameController::kSectorCount; ++i) {
        const MG::Arrow::MGSectorController* sector = game->Sector(i);
        const auto* rect = sector->gameObject().GetComponent<engine::ui::RectTransform>();
        const auto* text = sector->gameObject().GetComponentInChildren<engine::ui::Text>();
        // Restart the checks with the arrow held at the sector's middle.
        game->StartMinigame();
        // The arrow must stop moving by itself, or the frame below could carry it away from the
        // sector's middle.
        game->ArrowController()->SetActiveMove(false);
        arrow->SetAnchoredPosition({rect->AnchoredPosition().x, arrow->AnchoredPosition().y});
        StepFrames(1);
        ASSERT_TRUE(page->Multiplier().has_value());
        EXPECT_EQ(text->GetText(),
                  MG::Arrow::MGSectorController::MultiplierText(*page->Multiplier()))
            << "sector " << i;
        EXPECT_TRUE(sector->GetToggle()->IsOn());
        game->StopMinigame(true);
    }
}

TEST_F(EndPageContentTest, TheArrowSweepsOverTheWholeBarAndBack) {
    const float start = arrow->AnchoredPosition().x;
    // One sweep takes 1.2 seconds: 0.6 reaches the middle, another 0.6 the far end at -start, and
    // the last 1.2 bring the arrow back. The tolerances leave room for whole frames.
    StepSeconds(0.6f);
    const float middle = arrow->AnchoredPosition().x;
    EXPECT_NEAR(middle, 0.0f, 40.0f) << "linear: half the way in half the sweep";
    EXPECT_EQ(page->Multiplier(), 3.0f);
    StepSeconds(0.6f);
    EXPECT_NEAR(arrow->AnchoredPosition().x, -start, 10.0f);
    StepSeconds(1.2f);
    EXPECT_NEAR(arrow->AnchoredPosition().x, start, 10.0f);
    EXPECT_EQ(page->Multiplier(), 1.5f);
}

}  // namespace
