/*
 * Tests how the reward progress advances over several showings, how it opens the reward at the
 * last step and what it keeps in the settings. The fixture wires a bar, a text and a model to a
 * RewardHolderUI, with RewardData holding the steps and RewardHolder moving the model's parts. A
 * typical test calls Build, puts values into the store or sets the level, starts a showing, and
 * steps time until the bar has filled. Deactivate or MoveOnAfterShowing then ends the showing, and
 * the next one continues from the stored step.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/fx/Material.h"
#include "engine/platform/Services.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frame/sound/AudioDataManager.h"
#include "level_end/RewardData.h"
#include "level_end/RewardHolder.h"
#include "level_end/RewardHolderUI.h"
#include "tests/support/SceneFixture.h"

namespace {

// The cases sit on the edges of the ranges: levels up to 1, negative ones included, give 2 steps,
// 2 and 4 give 3, and 5 and above give 5. GetMaxStepUnlock also remembers its answer, which
// MaxStepUnlock then returns; later tests call it just for that effect.
TEST(RewardStepsTest, TheNumberOfStepsGrowsWithTheLevel) {
    RewardData data;
    const std::vector<std::pair<int, int>> cases = {{-3, 2}, {0, 2}, {1, 2}, {2, 3},
                                                    {4, 3},  {5, 5}, {40, 5}};
    for (const auto& [level, steps] : cases) {
        EXPECT_EQ(data.GetMaxStepUnlock(level), steps) << level;
        EXPECT_EQ(data.MaxStepUnlock(), steps);
    }
}

/// A bar with its text and model; the level index and the stored progress are set per test.
class RewardProgressTest : public testing_support::SceneFixture {
  protected:
    // Must be called first in tests that use the bar, the model or progress, since these stay null
    // until then. Only data exists from the start.
    void Build() {
        // The ten levels are null templates: these tests use only the level index and never load a
        // level, and the highest index is 9 to match.
        levelData = std::make_shared<GameFrame::LevelManagerData>(
            std::vector<engine::TemplatePtr>(10, nullptr));
        levelData->maxLevelIndex = 9;
        engine::GameObject& canvas = scene().CreateObject("Canvas");
        canvas.AddComponent<engine::ui::RectTransform>();
        canvas.AddComponent<engine::ui::Canvas>();
        engine::GameObject& object = scene().CreateObject("Progress", &canvas);
        object.AddComponent<engine::ui::RectTransform>();
        bar = &object.AddComponent<engine::ui::Slider>();
        text = &scene().CreateObject("Text", &object).AddComponent<engine::ui::Text>();
        model = &scene().CreateObject("Model", &object);
        model->AddComponent<engine::ui::RectTransform>();
        lid = &scene().CreateObject("Lid", model);
        // The lid starts at a height of 80 rather than 0, so a test can tell a lid put back in its
        // place from one merely set to zero.
        lid->AddComponent<engine::ui::RectTransform>().SetAnchoredPosition({0, 80});
        glow = &scene().CreateObject("Glow", model);
        glow->AddComponent<engine::ui::RectTransform>();
        audio = std::make_shared<GameFrame::AudioDataManager>(
            scene(), std::vector<GameFrame::AudioNameVolume>{},
            std::vector<GameFrame::AudioData>(13, GameFrame::AudioData("clip", 1.0f)));
        auto& holder = object.AddComponent<RewardHolder>(
            {.bodyTransform = model, .rewardBody = model, .lid = lid, .glow = glow});
        progress = &object.AddComponent<RewardHolderUI>({.levelManagerData = levelData,
                                                         .rewardHolder = &holder,
                                                         .rewardData = data,
                                                         .sliderReward = bar,
                                                         .textRewardOpen = text,
                                                         .audioDataManager = audio});
        holderOfModel = &holder;
    }
    // Writes straight to the settings, past the checks in RewardData, which lets a test set up
    // states that its setters would not store. RewardData exists before such a write, yet the next
    // showing takes the new value into account.
    void Store(const char* key, int value) { services().Settings().SetInt(key, value); }
    // The default of -100 is a value no test expects, so a key that was never written fails the
    // comparison instead of passing for 0.
    int Stored(const char* key) { return services().Settings().GetInt(key, -100); }
    /// Shows the progress at a level and lets the bar fill.
    void ShowAtLevel(int levelIndex) {
        levelData->SetLevelIndex(levelIndex);
        progress->IncreaseRewardValue({});
        // Long enough for a fill to end: elsewhere in this file a fill is still under way after
        // 0.5 seconds and complete after 1.05.
        StepSeconds(1.2f);
    }

    std::shared_ptr<RewardData> data = std::make_shared<RewardData>();
    std::shared_ptr<GameFrame::LevelManagerData> levelData;
    engine::ui::Slider* bar = nullptr;
    engine::ui::Text* text = nullptr;
    engine::GameObject* model = nullptr;
    engine::GameObject* lid = nullptr;
    engine::GameObject* glow = nullptr;
    std::shared_ptr<GameFrame::AudioDataManager> audio;
    RewardHolder* holderOfModel = nullptr;
    RewardHolderUI* progress = nullptr;
};

// The number of texts is also the expected number of steps, so a case needs no separate count.
struct StepsCase {
    int levelIndex;
    std::vector<std::string> texts;  ///< Shown at steps 1, 2, ...
};

class RewardPercentTest : public RewardProgressTest,
                          public ::testing::WithParamInterface<StepsCase> {};

// Repeats showing and deactivating until the reward unlocks. With level index 3 there are three
// steps, so the bar must stand at 1/3, 2/3 and 1 after the fills.
TEST_P(RewardPercentTest, EachShowingFillsTheBarOneStepFurther) {
    Build();
    const std::vector<std::string>& texts = GetParam().texts;
    const float steps = static_cast<float>(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ShowAtLevel(GetParam().levelIndex);
        // The last step's 100 % gives way to the unlock once the bar is full.
        EXPECT_EQ(text->GetText(), i + 1 == texts.size() ? "Unlocked!" : texts[i]);
        EXPECT_NEAR(bar->Value(), static_cast<float>(i + 1) / steps, 1e-5f);
        EXPECT_TRUE(model->ActiveSelf());
        // Read before Deactivate, because that call clears the unlock mark.
        EXPECT_EQ(data->RewardIsUnlocked(), i + 1 == texts.size()) << "unlocked at the last step";
        progress->Deactivate();
        EXPECT_FALSE(model->ActiveSelf());
    }
    EXPECT_EQ(Stored(RewardData::REWARD_STEP_UNLOCK_KEY_NAME), static_cast<int>(texts.size()))
        << "the deactivation after the unlock clears the mark and keeps the step";
    EXPECT_FALSE(data->RewardIsUnlocked());
}

// The indices pick one level from each range of the steps table, giving 2, 3 and 5 steps. The text
// 66% for two of three steps shows that the percentage is cut off, not rounded.
INSTANTIATE_TEST_SUITE_P(Levels, RewardPercentTest,
                         ::testing::Values(StepsCase{0, {"50%", "100%"}},
                                           StepsCase{3, {"33%", "66%", "100%"}},
                                           StepsCase{7, {"20%", "40%", "60%", "80%", "100%"}}));

// Follows the second and last step of a level 0 reward through the fill, the opening and the move
// to the next reward.
TEST_F(RewardProgressTest, TheFullBarOpensTheRewardWithASoundBeforeTheNextRewardStarts) {
    Build();
    ShowAtLevel(0);
    progress->MoveOnAfterShowing();
    // Drops the sounds of the first showing, so that the count further down covers only the
    // second.
    audio->TakePlayedOperations();
    levelData->SetLevelIndex(0);
    progress->IncreaseRewardValue({});
    // The text is set as soon as the showing starts, while the bar still has to fill; only the
    // full bar replaces it with the unlock text.
    EXPECT_EQ(text->GetText(), "100%");
    EXPECT_FALSE(glow->ActiveSelf()) << "not before the bar is full";
    StepSeconds(1.05f);
    EXPECT_FLOAT_EQ(bar->Value(), 1.0f);
    EXPECT_EQ(text->GetText(), "Unlocked!");
    EXPECT_TRUE(holderOfModel->IsOpened());
    EXPECT_TRUE(glow->ActiveSelf()) << "lit";
    EXPECT_TRUE(model->ActiveSelf());
    const std::vector<std::string> sounds = audio->TakePlayedOperations();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "PlayNewMonster"), 1);
    // The lid moves over time after the opening, so it needs another second, and the check allows
    // half a unit of difference.
    StepSeconds(1.0f);
    EXPECT_NEAR(lid->GetComponent<engine::ui::RectTransform>()->AnchoredPosition().y,
                80.0f + RewardHolder::kLidLift, 0.5f)
        << "the lid lifted";
    EXPECT_EQ(data->RewardCurrentIndex(), 0) << "the next reward waits for the page to close";

    // Moving on raises the reward index, returns to step 1 and closes the model within the call.
    // No time is stepped before the checks, so the lid must be back at 80 at once.
    progress->MoveOnAfterShowing();
    EXPECT_EQ(data->RewardCurrentIndex(), 1);
    EXPECT_EQ(data->RewardStepUnlock(), 1);
    EXPECT_FALSE(glow->ActiveSelf());
    EXPECT_FLOAT_EQ(lid->GetComponent<engine::ui::RectTransform>()->AnchoredPosition().y, 80.0f)
        << "closed again for the next reward";
}

TEST_F(RewardProgressTest, AFreshStoreEmptiesTheBarBeforeItFillsToOneHalf) {
    Build();
    // A value left over from something else: at step 1 the bar has to drop to 0 first, or it would
    // run backwards from 0.8 to 0.5.
    bar->SetValue(0.8f);
    levelData->SetLevelIndex(0);
    progress->IncreaseRewardValue({});
    EXPECT_FLOAT_EQ(bar->Value(), 0.0f);
    EXPECT_EQ(text->GetText(), "50%");
    StepSeconds(0.5f);
    EXPECT_GT(bar->Value(), 0.0f);
    EXPECT_LT(bar->Value(), 0.5f);
    StepSeconds(0.7f);
    EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
}

// With two steps at level 0, a stored 4 gives 4 / 2 = 200% in the text, while the bar stops at 1
// and the reward still unlocks. The value goes in through Store because SetRewardStepUnlock starts
// over at 1 when given a step past the last.
TEST_F(RewardProgressTest, AStoredStepAboveTheStepsShowsMoreThanAFullBar) {
    Build();
    Store(RewardData::REWARD_STEP_UNLOCK_KEY_NAME, 4);
    levelData->SetLevelIndex(0);
    progress->IncreaseRewardValue({});
    EXPECT_EQ(text->GetText(), "200%");
    StepSeconds(1.2f);
    EXPECT_FLOAT_EQ(bar->Value(), 1.0f);
    EXPECT_EQ(text->GetText(), "Unlocked!");
}

// A reward already marked as unlocked fills the bar immediately, without time being stepped, and
// the action is not run.
TEST_F(RewardProgressTest, AStoredUnlockFillsTheBarWithoutTouchingTheModel) {
    Build();
    Store(RewardData::REWARD_IS_UNLOCKED_KEY_NAME, 1);
    // Switched off beforehand, so that a showing which activates the model would be noticed.
    model->SetActive(false);
    bool ran = false;
    progress->IncreaseRewardValue([&ran] { ran = true; });
    EXPECT_FLOAT_EQ(bar->Value(), 1.0f);
    EXPECT_EQ(text->GetText(), "100%");
    EXPECT_FALSE(model->ActiveSelf());
    EXPECT_FALSE(ran);
}

// With nothing left to unlock there is no fill to wait for, so the action runs inside the call
// itself. This is the opposite of a single stored unlock, where it does not run.
TEST_F(RewardProgressTest, EveryRewardUnlockedHidesTheModelAndRunsTheAction) {
    Build();
    Store(RewardData::REWARD_ALL_IS_UNLOCKED_KEY_NAME, 1);
    bool ran = false;
    progress->IncreaseRewardValue([&ran] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(model->ActiveSelf());
    EXPECT_EQ(text->GetText(), "");
}

TEST_F(RewardProgressTest, StepWritesPastTheStepsStartOverAndUnlockNeedsTheLastStep) {
    Build();
    // Called to set the number of steps the following writes are measured against: 5 for level 5,
    // so step 6 is too far and becomes 1. For level 3 the number is 3, so step 3 is kept and may
    // unlock, while step 2 may not.
    data->GetMaxStepUnlock(5);
    data->SetRewardStepUnlock(6);
    EXPECT_EQ(Stored(RewardData::REWARD_STEP_UNLOCK_KEY_NAME), 1);
    data->GetMaxStepUnlock(3);
    data->SetRewardStepUnlock(3);
    EXPECT_TRUE(data->TryToUnlockReward());
    data->SetRewardStepUnlock(2);
    EXPECT_FALSE(data->TryToUnlockReward());
}

// The stored step 2 is the last one at level 0, so this showing would unlock once the bar is full.
// Moving on at once must not lose that unlock: the reward index still goes up to 1, and the next
// showing starts at 50%.
TEST_F(RewardProgressTest, MovingOnAfterAnUnlockStartsTheNextRewardAtStepOne) {
    Build();
    Store(RewardData::REWARD_STEP_UNLOCK_KEY_NAME, 2);
    levelData->SetLevelIndex(0);
    progress->IncreaseRewardValue({});
    progress->MoveOnAfterShowing();  // before the fill ended: it is finished first
    EXPECT_FALSE(data->RewardIsUnlocked());
    EXPECT_EQ(data->RewardCurrentIndex(), 1);
    EXPECT_EQ(data->RewardStepUnlock(), 1);
    ShowAtLevel(0);
    EXPECT_EQ(text->GetText(), "50%");
}

TEST_F(RewardProgressTest, ClearingStartsOverAndSavingWritesTheFields) {
    Build();
    Store(RewardData::REWARD_INDEX_KEY_NAME, 3);
    Store(RewardData::REWARD_IS_UNLOCKED_KEY_NAME, 1);
    // The keys are read right afterwards without a call to SaveData, so clearing has to write the
    // defaults itself: index 0, step 1 and both marks 0.
    data->ClearData();
    EXPECT_EQ(Stored(RewardData::REWARD_INDEX_KEY_NAME), 0);
    EXPECT_EQ(Stored(RewardData::REWARD_STEP_UNLOCK_KEY_NAME), 1);
    EXPECT_EQ(Stored(RewardData::REWARD_IS_UNLOCKED_KEY_NAME), 0);
    EXPECT_EQ(Stored(RewardData::REWARD_ALL_IS_UNLOCKED_KEY_NAME), 0);
    data->SetRewardAllIsUnlocked(true);
    // Emptying the store leaves the values only in the fields of data, so whatever is found
    // afterwards must have been written by SaveData.
    services().Settings().DeleteAll();
    data->SaveData();
    EXPECT_EQ(Stored(RewardData::REWARD_ALL_IS_UNLOCKED_KEY_NAME), 1);
    EXPECT_EQ(Stored(RewardData::REWARD_STEP_UNLOCK_KEY_NAME), 1);
}

}  // namespace

namespace {

// Does not use Build; the holder sits on a body of its own with four parts: two ordinary ones, one
// inactive and one without a material.
TEST_F(RewardProgressTest, ThePreviewLightsTheActiveRenderersForAWinAndRemembersTheirTextures) {
    engine::GameObject& body = scene().CreateObject("Body");
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (const char* name : {"Lid", "Box", "Hidden"}) {
        engine::GameObject& part = scene().CreateObject(name, &body);
        // The test keeps each material it hands to a renderer, so it can look at the keyword on
        // the same object later.
        materials.push_back(std::make_shared<engine::Material>(name, std::string(name) + ".png"));
        part.AddComponent<engine::render::MeshRenderer>().SetMaterial(materials.back());
    }
    scene().CreateObject("Bare", &body).AddComponent<engine::render::MeshRenderer>();
    // Children come in the order of creation, so index 2 is the part named Hidden. It is switched
    // off before the preview, which looks only at active parts.
    body.transform().Children()[2]->SetActive(false);
    auto& holder = body.AddComponent<RewardHolder>({.bodyTransform = &body, .rewardBody = &body});

    // The first argument turns the light on for a win or off otherwise; the second asks the holder
    // to remember the textures. Only Lid and Box qualify, as Hidden is inactive and Bare has no
    // material.
    holder.SetUpForPreview(true, true);
    EXPECT_EQ(holder.TextureRewardList(), (std::vector<std::string>{"Lid.png", "Box.png"}));
    EXPECT_TRUE(materials[0]->IsKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(materials[2]->IsKeywordEnabled("_EMISSION")) << "inactive parts are skipped";
    EXPECT_TRUE(engine::Log::Contains("Bare")) << "a renderer without material is logged";

    // The second call turns the light off again but leaves the two remembered textures as they
    // were.
    holder.SetUpForPreview(false, false);
    EXPECT_FALSE(materials[1]->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(holder.TextureRewardList().size(), 2u) << "kept when not asked to remember";
}

}  // namespace
