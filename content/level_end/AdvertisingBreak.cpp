/*
 * Builds the rewarded break as a canvas of its own and hands back the advertising facade that runs
 * it. BuildAdvertising loads the break's settings, lays out the view with its texts, cards and
 * close button, then gives their addresses to a RewardBreak, which the AdvController in turn
 * points to. The monsters are not read here: RewardBreak receives a callback that reads the
 * board's save whenever it is called. The cards are therefore built blank, and their number and
 * the number of entries both come from one constant.
 */
#include "content/level_end/AdvertisingBreak.h"

#include <algorithm>
#include <string>
#include <vector>

#include "board/save/MonstersVM.h"
#include "content/frame/FrameAssets.h"
#include "content/frame/FrameWidgets.h"
#include "content/level_end/LevelEndData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/ads/AdvController.h"
#include "frame/ads/RewardBreak.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Scene;

/// Above the frame's canvas and its pages: the break hides everything while it runs.
constexpr int kBreakCanvasSortingOrder = 100;
// Caps the monster entries and sets how many cards are built. The centring in BuildShowcase fits
// three cards, so a different count needs a new offset there as well.
constexpr std::size_t kShowcaseCards = 3;
constexpr float kCardWidth = 300.0f;
constexpr float kCardGap = 30.0f;

/// The board's monsters, strongest first (the higher level, then melee before ranged).
std::vector<GameFrame::RewardBreak::ShowcaseEntry> StrongestMonsters(
    const LevelEndData::Break& data) {
    // A copy of the saved list, so sorting it leaves the save's own order alone. A save without a
    // monster list gives an empty vector, and the function then returns no entries.
    std::vector<MonsterSave> records =
        MonstersVM::Instance().Monsters().value_or(std::vector<MonsterSave>{});
    // Only the level is compared. Being stable, the sort leaves monsters of equal level in the
    // order in which the save lists them.
    std::stable_sort(
        records.begin(), records.end(),
        [](const MonsterSave& a, const MonsterSave& b) { return a.Level() > b.Level(); });
    std::vector<GameFrame::RewardBreak::ShowcaseEntry> entries;
    for (const MonsterSave& record : records) {
        if (entries.size() == kShowcaseCards) {
            break;
        }
        // Every type other than Melee gets the ranged name and colour. A melee record stored with
        // level 4 becomes the two lines "Melee" and "Level 5".
        const bool melee = record.MonsterType() == MergeSystem::MonsterAttackType::Melee;
        // Players count levels from 1, as the board's badges do.
        entries.push_back({std::string(melee ? "Melee" : "Ranged") + "\nLevel " +
                               std::to_string(record.Level() + 1),
                           melee ? data.meleeColor : data.rangedColor});
    }
    return entries;
}

// Makes the cards once, white and without text, and returns pointers to each back and label so
// that they can be filled for a particular break. There are always three cards, even if the board
// has fewer monsters.
std::vector<GameFrame::RewardBreak::ShowcaseCard> BuildShowcase(Scene& scene, GameObject& view,
                                                                float fontSize) {
    std::vector<GameFrame::RewardBreak::ShowcaseCard> cards;
    const float step = kCardWidth + kCardGap;
    for (std::size_t i = 0; i < kShowcaseCards; ++i) {
        // With a step of 300 + 30 = 330 the centres fall at -330, 0 and 330, so the row is 960
        // units wide around the middle of the view.
        const float x = (static_cast<float>(i) - 1.0f) * step;
        engine::ui::Image& back = widgets::Image(
            scene, "Card" + std::to_string(i), view,
            Placement::At({0.5f, 0.5f}, {x, -180.0f}, {kCardWidth, 300.0f}), {1, 1, 1, 1});
        back.SetRaycastTarget(false);
        engine::ui::Text& label =
            widgets::Text(scene, "Label", back.gameObject(), Placement::Stretch(), "", fontSize);
        cards.push_back({&back, &label});
    }
    return cards;
}

}  // namespace

GameFrame::AdvController& BuildAdvertising(Scene& scene, const FrameAssets& assets) {
    const LevelEndData::Break data = LevelEndData::Load(FrameData::ContentFolder()).rewardBreak;
    const FrameData::Ui& ui = assets.Data().ui;
    GameObject& canvasObject = scene.CreateObject("AdsCanvas");
    canvasObject.AddComponent<engine::ui::RectTransform>();
    auto& canvas = canvasObject.AddComponent<engine::ui::Canvas>();
    canvas.SetReferenceResolution(ui.referenceResolution);
    canvas.SetSortingOrder(kBreakCanvasSortingOrder);
    // The back is opaque and a press target: nothing of the game shows or hears a press.
    GameObject& view =
        widgets::Image(scene, "RewardBreakView", canvasObject, Placement::Stretch(), data.backColor)
            .gameObject();
    widgets::Text(scene, "Title", view, Placement::At({0.5f, 1.0f}, {0, -260}, {1000, 140}),
                  data.title, ui.captionFontSize);
    engine::ui::Text& countdown =
        widgets::Text(scene, "Countdown", view, Placement::At({0.5f, 0.5f}, {0, 380}, {600, 300}),
                      "", data.countdownFontSize);
    widgets::Text(scene, "Caption", view, Placement::At({0.5f, 0.5f}, {0, 80}, {1000, 100}),
                  data.caption, ui.labelFontSize);
    std::vector<GameFrame::RewardBreak::ShowcaseCard> cards =
        BuildShowcase(scene, view, ui.labelFontSize);
    engine::ui::Button& close = widgets::Button(scene, "CloseBreakButton", view,
                                                Placement::At({0.5f, 0.0f}, {0, 260}, {440, 120}),
                                                data.closeLabel, ui.labelFontSize);
    // The result is used unchecked, which relies on the button builder putting its background
    // Image on the button's own object.
    close.gameObject().GetComponent<engine::ui::Image>()->SetColor(data.closeColor);
    // The callback captures the settings by value because the local they come from is gone by the
    // time a break asks for its monsters.
    auto& rewardBreak = canvasObject.AddComponent<GameFrame::RewardBreak>(
        {.view = &view,
         .countdownText = &countdown,
         .closeButton = &close,
         .showcase = cards,
         .strongestMonsters = [data] { return StrongestMonsters(data); },
         .durationSeconds = data.seconds});
    return scene.CreateObject("Ads").AddComponent<GameFrame::AdvController>(
        {.rewardBreak = &rewardBreak});
}

}  // namespace content
