/*
 * Checks that the settings page keeps three records of the same choice in step: the state of a
 * switch, the integer stored under its key, and the flag that holds the effect (music and sounds
 * in the audio manager, vibrations in a static of the page). Build makes the page under a
 * recording switcher, OpenSettings shows it, and Press sends a pointer-down straight to a switch.
 * The flags are filled from the store during Build, while the keys are written only once the page
 * is shown. A test with stored values must therefore write them before Build.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "frame/pages/MainPageUI.h"
#include "frame/settings/SettingsPageUI.h"
#include "frame/settings/SwitchButton.h"
#include "frame/settings/SwitchSaver.h"
#include "tests/frame/levels/LevelFlowFixture.h"
#include "tests/support/SceneFixture.h"

namespace {

using GameFrame::SettingsPageUI;
using GameFrame::SwitchButton;

class SettingsPageTest : public testing_support::SceneFixture {
  protected:
    void TearDown() override {
        // The flag is static and outlives the scene, so a test that switched vibrations off would
        // otherwise change what the next one starts with.
        SettingsPageUI::vibrationsEnabled = true;
        SceneFixture::TearDown();
    }

    SwitchButton& AddSwitch(engine::Scene& s, engine::GameObject& view, const std::string& key) {
        engine::GameObject& object = s.CreateObject(key, &view);
        auto& button = object.AddComponent<SwitchButton>();
        // The saver is handed the button, so the button has to be added first. The key is both the
        // object's name and the name the state is stored under.
        object.AddComponent<GameFrame::SwitchSaver>({key, button});
        return button;
    }

    // A switcher with the main page and the settings page, whose switches sit under its
    // hidden view, as in the game.
    void Build() {
        audioManager = std::make_shared<GameFrame::AudioDataManager>(
            scene(), std::vector<GameFrame::AudioNameVolume>{},
            std::vector<GameFrame::AudioData>{});
        // The whole tree is made inside the template's function, so the page already has its view,
        // switches and back button when its hooks run. The function also fills the fixture's
        // pointers, which stay null until then.
        const engine::TemplatePtr pages =
            engine::MakeTemplate("Pages", [this](engine::Scene& s) -> engine::GameObject& {
                engine::GameObject& root = s.CreateObject("Pages");
                switcher = &root.AddComponent<frame_tests::RecordingSwitcher>();
                s.CreateObject("Main", &root).AddComponent<GameFrame::MainPageUI>();
                engine::GameObject& pageObject = s.CreateObject("Settings", &root);
                engine::GameObject& view = s.CreateObject("View", &pageObject);
                music = &AddSwitch(s, view, "Music");
                sfx = &AddSwitch(s, view, "Sfx");
                vibration = &AddSwitch(s, view, "Vibration");
                engine::GameObject& backObject = s.CreateObject("Back", &view);
                backObject.AddComponent<engine::ui::Image>();
                back = &backObject.AddComponent<engine::ui::Button>();
                page = &pageObject.AddComponent<SettingsPageUI>(
                    {{{view}}, audioManager, *back, *music, *sfx, *vibration});
                return root;
            });
        scene().Instantiate(pages);
        // Must follow Instantiate, because switcher is null before the tree exists.
        switcher->Initialize({});
    }

    void OpenSettings() { switcher->SwitchPageOn<SettingsPageUI>({}); }
    void Press(SwitchButton& button) { button.OnPointerDown(engine::PointerEvent{}); }
    // The fallback of -1 differs from both stored states, 0 and 1, so a missing key cannot pass
    // for a switch that is off.
    int Stored(const std::string& key) { return services().Settings().GetInt(key, -1); }

    std::shared_ptr<GameFrame::AudioDataManager> audioManager;
    frame_tests::RecordingSwitcher* switcher = nullptr;
    SettingsPageUI* page = nullptr;
    SwitchButton* music = nullptr;
    SwitchButton* sfx = nullptr;
    SwitchButton* vibration = nullptr;
    engine::ui::Button* back = nullptr;
};

TEST_F(SettingsPageTest, OnAFirstStartEverySwitchIsOnAndItsKeyIsWrittenWhenItComesUp) {
    Build();
    EXPECT_TRUE(audioManager->IsMusicOn());
    EXPECT_TRUE(audioManager->IsSoundsOn());
    EXPECT_TRUE(SettingsPageUI::vibrationsEnabled);
    EXPECT_FALSE(services().Settings().HasKey("Music"));

    const int flushes = services().Settings().FlushCount();
    OpenSettings();
    EXPECT_TRUE(music->IsOn() && sfx->IsOn() && vibration->IsOn());
    EXPECT_EQ(Stored("Music"), 1);
    EXPECT_EQ(Stored("Sfx"), 1);
    EXPECT_EQ(Stored("Vibration"), 1);
    // One flush for each of the three switches at the least; opening the page may add others.
    EXPECT_GE(services().Settings().FlushCount(), flushes + 3);
}

TEST_F(SettingsPageTest, StoredStatesReachTheFlagsAtStartUpBeforeThePageShows) {
    services().Settings().SetInt("Music", 0);
    services().Settings().SetInt("Vibration", 7);  // anything but 1 reads as off
    Build();

    EXPECT_FALSE(audioManager->IsMusicOn());
    EXPECT_TRUE(audioManager->IsSoundsOn());
    EXPECT_FALSE(SettingsPageUI::vibrationsEnabled);
    EXPECT_FALSE(services().Settings().HasKey("Sfx"));  // nothing written before it shows

    OpenSettings();
    EXPECT_FALSE(music->IsOn());
    EXPECT_FALSE(vibration->IsOn());
    // Showing the page writes the state as it was read, so the stored 7 becomes 0.
    EXPECT_EQ(Stored("Vibration"), 0);
}

TEST_F(SettingsPageTest, EveryPressFlipsTheSwitchAndFlushesItsState) {
    Build();
    OpenSettings();
    const int flushes = services().Settings().FlushCount();

    // The switch starts on, so this press stores 0 and the next one stores 1 again, with exactly
    // one flush for each.
    Press(*sfx);
    EXPECT_FALSE(sfx->IsOn());
    EXPECT_FALSE(audioManager->IsSoundsOn());
    EXPECT_EQ(Stored("Sfx"), 0);
    EXPECT_EQ(services().Settings().FlushCount(), flushes + 1);

    Press(*sfx);
    EXPECT_TRUE(audioManager->IsSoundsOn());
    EXPECT_EQ(Stored("Sfx"), 1);
    EXPECT_EQ(services().Settings().FlushCount(), flushes + 2);

    Press(*vibration);
    EXPECT_FALSE(SettingsPageUI::vibrationsEnabled);
    Press(*music);
    EXPECT_FALSE(audioManager->IsMusicOn());
}

TEST_F(SettingsPageTest, WritingTheSameStateStillAnnouncesIt) {
    Build();
    int heard = 0;
    music->OnChange.Add(this, "count", [&](bool) { ++heard; });
    music->SetIsOn(true);
    // The state does not change here, yet the listener is called again: a handler of OnChange has
    // to bear repeated values.
    music->SetIsOn(true);
    EXPECT_EQ(heard, 2);
}

TEST_F(SettingsPageTest, TheBackButtonOpensTheMainPageWithTrue) {
    Build();
    switcher->SwitchPageOn<GameFrame::MainPageUI>({});
    OpenSettings();
    // Drops the switches made on the way here, so that only the one caused by the button is
    // counted.
    switcher->switches.clear();
    back->Click();

    ASSERT_EQ(switcher->switches.size(), 1u);
    EXPECT_EQ(switcher->switches[0].page, "MainPageUI");
    ASSERT_EQ(switcher->switches[0].parameters.size(), 1u);
    EXPECT_EQ(GameFrame::BoolAt(switcher->switches[0].parameters, 0), true);
    // Main, Settings, Main: going back is an ordinary switch that adds to the history and takes
    // nothing off it.
    EXPECT_EQ(switcher->PagesHistory().size(), 3u);
}

}  // namespace
