/*
 * Runs the whole game scene and checks what surrounds a fight: which level is loaded, which page
 * is up, what the settings switches do and how earned coins are counted. Stored settings that a
 * test depends on are written before Start, which builds the scene and steps two frames so that
 * the level and main page exist. The tests then raise events, call the game controller or tap
 * buttons, and read the result from the pages, the texts and the stored settings. A test that
 * starts more than once calls Restart in between.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "content/fight/FightData.h"
#include "content/frame/FrameAssets.h"
#include "content/frame/FrameData.h"
#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fight/Zone/BattleRoyale.h"
#include "frame/settings/SettingsPageUI.h"
#include "frame/settings/SwitchButton.h"
#include "tests/support/SceneFixture.h"

namespace {

using content::FrameAssets;

class FrameSceneTest : public testing_support::SceneFixture {
  protected:
    void TearDown() override {
        // The flag is static and outlives the scene, so a test that switched it off would
        // otherwise change the tests that run after it in this process.
        GameFrame::SettingsPageUI::vibrationsEnabled = true;
        SceneFixture::TearDown();
    }

    void Start() {
        content::BuildGame(scene());
        StepFrames(2);
    }
    FrameAssets& assets() { return FrameAssets::Of(scene()); }

    std::string Page() {
        const GameFrame::PageUI* page = assets().pageController->CurrentActivePage();
        return page ? page->TypeName() : "";
    }
    // Gives "<hidden>" when no such object is found, which keeps a missing text apart from one
    // that is there but empty. The object found must carry a Text component.
    std::string TextOf(const std::string& name) {
        engine::GameObject* object = scene().FindObject(name);
        return object ? object->GetComponent<engine::ui::Text>()->GetText() : "<hidden>";
    }
    engine::GameObject* Level() {
        return assets().gameController->GetLevelManager()->CurrentLevelObject();
    }
    bool Shown(const std::string& name) { return scene().FindObject(name) != nullptr; }

    /// A press and release on an element, through the input as a finger would.
    void Tap(const std::string& name) {
        // The ASSERT lines return from Tap only, not from the test that called it, so after a
        // failed tap the caller's later checks still run and may fail too.
        engine::GameObject* object = scene().FindObject(name);
        ASSERT_NE(object, nullptr) << name;
        const auto screen = object->GetComponent<engine::ui::RectTransform>()->ScreenPosition();
        ASSERT_TRUE(screen.has_value());
        // The position is read once, before the press, so both events land on the same point. Each
        // gets a frame of its own, so the press is handled before the release arrives.
        services().Input().QueuePointer(engine::Input::PointerAction::Down, *screen);
        StepFrames(1);
        services().Input().QueuePointer(engine::Input::PointerAction::Up, *screen);
        StepFrames(1);
    }
};

TEST_F(FrameSceneTest, TheFirstFrameLoadsTheLevelHidesTheOverlayAndShowsTheMainPage) {
    std::vector<bool> starts;
    // Start is not used here because the listener has to be added after the scene is built but
    // before its first frame, or the start event would be missed.
    content::BuildGame(scene());
    assets().startGameEvent->OnGameStarted.Add(this, "hear", [&](bool s) { starts.push_back(s); });
    EXPECT_EQ(Level(), nullptr);
    StepFrames(2);

    ASSERT_NE(Level(), nullptr);
    EXPECT_EQ(services().Settings().GetInt("Level", -1), 0);
    EXPECT_EQ(starts, (std::vector<bool>{true}));
    auto* overlay = scene().FindObject("FakeMainScreen")->GetComponent<engine::ui::CanvasGroup>();
    EXPECT_FLOAT_EQ(overlay->Alpha(), 0.0f);
    EXPECT_FALSE(overlay->BlocksRaycasts());
    EXPECT_TRUE(Level()->transform().Find("LevelCanvas")->ActiveSelf());
    EXPECT_EQ(Page(), "MainPageUI");
    EXPECT_EQ(TextOf("LevelText"), "Level 1");
}

TEST_F(FrameSceneTest, AStoredIndexBeyondTheLevelsLoadsTheLastOneAndShowsIt) {
    // The index is brought down to the last level and stored again. The caption counts from 1, so
    // with ten levels the setting would become 9 and the text "Level 10".
    services().Settings().SetInt("Level", 57);
    Start();
    const int last = static_cast<int>(assets().levelManagerData->LevelArray().size()) - 1;
    EXPECT_EQ(services().Settings().GetInt("Level", -1), last);
    EXPECT_EQ(TextOf("LevelText"), "Level " + std::to_string(last + 1));
}

TEST_F(FrameSceneTest, EachLevelFightsOnItsOwnStage) {
    const content::FightData data = content::FightData::Load(content::FrameData::ContentFolder());
    for (int index : {0, 4, 9}) {
        SCOPED_TRACE("level index " + std::to_string(index));
        // The order matters: the scene is renewed first, then the index is stored, and only then
        // does Start build the scene that reads it.
        Restart();
        services().Settings().SetInt("Level", index);
        Start();
        const content::FightData::Stage& stage = data.LevelAt(index).stage;
        engine::Transform& phase = Level()->transform().Find("FightPhase")->transform();
        EXPECT_EQ(phase.Find("Coins")->transform().ChildCount(), stage.coins.size());
        engine::GameObject* hearts = phase.Find("Hearts");
        // A stage without hearts may have no Hearts object at all, which counts as zero children.
        EXPECT_EQ(hearts ? hearts->transform().ChildCount() : 0, stage.hearts.size());
        EXPECT_EQ(phase.Find("Obstacle0") != nullptr, !stage.arena.obstacles.empty());
        // An exact comparison, so it also requires that the zone has not begun to shrink in the
        // two frames Start has stepped.
        EXPECT_EQ(phase.Find("Zone")->GetComponent<FightSystem::BattleRoyale>()->CurrentRadius(),
                  stage.zone.startRadius);
        EXPECT_EQ(phase.Find("CameraPoint")->transform().Position(), stage.camera.position);
    }
}

TEST_F(FrameSceneTest, RandomModeShowsAnEmptyCaption) {
    services().Settings().SetInt("LevelRandomMode", 1);
    Start();
    // TextOf would give "<hidden>" for a missing caption, so this proves that the text is on show
    // and empty.
    EXPECT_EQ(TextOf("LevelText"), "");
}

TEST_F(FrameSceneTest, TheEndOfALevelOpensTheEndPageAndTheNextLevelBringsTheMainPageBack) {
    Start();
    std::vector<bool> starts;
    assets().startGameEvent->OnGameStarted.Add(this, "hear", [&](bool s) { starts.push_back(s); });
    // The handle turns false once its object is destroyed, which is how the test sees below that
    // the old level is gone and not just hidden.
    engine::Ref<engine::GameObject> first(Level());
    assets().gameIsFinishedEvent->Raise(true);
    EXPECT_EQ(Page(), "EndGamePageUI");
    EXPECT_FALSE(Shown("MainPageView"));
    EXPECT_FALSE(Level()->transform().Find("LevelCanvas")->ActiveSelf());

    // No frame is stepped before the checks that follow, so the level, page and caption must all
    // have changed by the time this call returns.
    assets().gameController->LoadNextLevel();
    EXPECT_EQ(starts, (std::vector<bool>{true}));  // the hidden overlay starts play again
    EXPECT_FALSE(first);
    EXPECT_EQ(Page(), "MainPageUI");
    EXPECT_EQ(TextOf("LevelText"), "Level 2");
    EXPECT_TRUE(Level()->transform().Find("LevelCanvas")->ActiveSelf());

    assets().gameIsFinishedEvent->Raise(false);
    assets().gameController->ReloadCurrentLevel();
    EXPECT_EQ(services().Settings().GetInt("Level", -1), 1);
    EXPECT_EQ(Page(), "MainPageUI");
}

TEST_F(FrameSceneTest, TheSettingsButtonOpensTheSettingsAndBackReturns) {
    Start();
    Tap("SettingsButton");
    EXPECT_EQ(Page(), "SettingsPageUI");
    EXPECT_TRUE(Shown("MusicSwitch"));
    EXPECT_EQ(services().Settings().GetInt("MusicIsOn", -1), 1);

    Tap("MusicSwitch");
    EXPECT_FALSE(assets().audioDataManager->IsMusicOn());
    EXPECT_EQ(services().Settings().GetInt("MusicIsOn", -1), 0);

    Tap("BackButton");
    EXPECT_EQ(Page(), "MainPageUI");
    EXPECT_FALSE(Shown("MusicSwitch"));
}

TEST_F(FrameSceneTest, AGameMutedLastTimeStartsMutedAndTheMusicFollowsTheSwitch) {
    services().Settings().SetInt("MusicIsOn", 0);
    services().Settings().SetInt("SoundsIsOn", 0);
    Start();
    EXPECT_FALSE(assets().audioDataManager->IsMusicOn());
    EXPECT_FALSE(assets().audioDataManager->IsSoundsOn());
    ASSERT_EQ(audio().music.size(), 1u);
    // Muted music keeps playing at volume zero instead of being stopped, so the switch only has to
    // raise the volume for it to be heard.
    EXPECT_TRUE(audio().music[0].playing);
    EXPECT_EQ(audio().music[0].volume, 0.0f);

    Tap("SettingsButton");
    Tap("MusicSwitch");
    StepFrames(1);
    EXPECT_GT(audio().music[0].volume, 0.0f);
}

TEST_F(FrameSceneTest, EarnedCoinsAreCreditedAtOnceAndTheirFlightGoesAway) {
    Start();
    // A first run's starting coins are on the counter before anything is earned.
    const int before = assets().scoreData->Score();
    EXPECT_EQ(TextOf("CoinCounter"), std::to_string(before) + " <sprite=0>");
    assets().rewardFlyingEvent->Raise({0, 0, 0}, 10, true);
    EXPECT_EQ(assets().scoreData->Score(), before + 10);
    EXPECT_EQ(assets().scoreData->LocalScore(), 10);
    EXPECT_EQ(TextOf("CoinCounter"), std::to_string(before + 10) + " <sprite=0>");
    EXPECT_TRUE(Shown("RewardFlyingSystem"));

    const auto& reward = assets().Data().reward;
    // Waits one delay for each flying image and then 2.1 seconds more for the last to arrive: 10
    // images at 0.1 seconds apart would make 3.1 seconds.
    StepSeconds(static_cast<float>(reward.imageCount) * reward.delayInSeconds + 2.1f);
    EXPECT_FALSE(Shown("RewardFlyingSystem"));
    EXPECT_FALSE(audio().plays.empty());  // the coins sounded as they arrived
}

TEST_F(FrameSceneTest, ANewRunStartsWithNoLevelCoins) {
    Start();
    assets().scoreData->SetLocalScore(30);
    Restart();
    Start();
    EXPECT_EQ(assets().scoreData->LocalScore(), 0);
}

}  // namespace
