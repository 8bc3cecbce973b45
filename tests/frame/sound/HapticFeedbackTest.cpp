/*
 * Checks that haptic calls reach the device in order, that light and heavy impacts are also kept
 * in a journal, and that the vibration flag of the settings page mutes both.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/settings/SettingsPageUI.h"
#include "frame/sound/HapticFeedback.h"
#include "tests/support/SceneFixture.h"

namespace {

class HapticFeedbackTest : public testing_support::SceneFixture {
  protected:
    // The flag is static, so it is switched back on for the tests that follow.
    void TearDown() override {
        GameFrame::SettingsPageUI::vibrationsEnabled = true;
        SceneFixture::TearDown();
    }
    GameFrame::HapticFeedback& feedback() { return scene().Service<GameFrame::HapticFeedback>(); }
};

TEST_F(HapticFeedbackTest, ImpactsReachTheDeviceAndTheJournal) {
    feedback().Prepare();
    feedback().LightImpact();
    feedback().HeavyImpact();
    feedback().Release();
    EXPECT_EQ(haptics().events, (std::vector<std::string>{"prepare", "light", "heavy", "release"}));
    // Prepare and release reach the device but are not impacts, so the journal omits them. Taking
    // it empties it, as the next line shows.
    EXPECT_EQ(feedback().TakeGivenImpacts(), (std::vector<std::string>{"light", "heavy"}));
    EXPECT_TRUE(feedback().TakeGivenImpacts().empty());
}

TEST_F(HapticFeedbackTest, TheVibrationSwitchSilencesImpacts) {
    GameFrame::SettingsPageUI::vibrationsEnabled = false;
    feedback().LightImpact();
    feedback().HeavyImpact();
    EXPECT_TRUE(haptics().events.empty());
    EXPECT_TRUE(feedback().TakeGivenImpacts().empty());
}

}  // namespace
