#include "content/level_end/EndPage.h"

#include <array>
#include <memory>
#include <string>

#include "content/frame/FrameAssets.h"
#include "content/frame/FrameWidgets.h"
#include "content/level_end/LevelEndData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "frame/reward/RewardFlyingCounterUpdater.h"
#include "frame/utils/MovementToPoin.h"
#include "level_end/Arrow/MGArrowGameController.h"
#include "level_end/EndGamePageUI.h"
#include "level_end/RewardHolderUI.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vec2;
using engine::Vec4;

constexpr std::size_t kSectors = MG::Arrow::MGArrowGameController::kSectorCount;
/// Which sector stands in each place of the bar, left to right: the x2 ends are sectors [0] and
/// [1], the x3 pair [2] and [3], the x5 middle [4], so that the multiplier under the arrow is the
/// one its condition pays.
constexpr std::array<std::size_t, kSectors> kSectorAtPlace = {0, 2, 4, 3, 1};
/// The condition that marks each sector.
constexpr std::array<std::size_t, kSectors> kConditionOfSector = {0, 0, 1, 1, 2};

const Vec4 kInvisible{1.0f, 1.0f, 1.0f, 0.0f};
const Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Vec4 kCounterBack{0.1f, 0.12f, 0.18f, 0.9f};

/// The widgets below hand back what they built for the page's wiring.
struct Panel {
    GameObject* root = nullptr;
    engine::ui::Button* claim = nullptr;
    engine::ui::Text* amount = nullptr;
};

engine::ui::Text& ColoredText(Scene& scene, const std::string& name, GameObject& parent,
                              const Placement& placement, const std::string& text, float fontSize,
                              const Vec4& color) {
    engine::ui::Text& label = widgets::Text(scene, name, parent, placement, text, fontSize);
    label.SetColor(color);
    return label;
}

/// A claim button: "CLAIM" over the amount that follows the arrow.
Panel BuildPanel(Scene& scene, GameObject& view, const std::string& name, const std::string& title,
                 const Vec4& titleColor, const LevelEndData::Page& data, float labelFontSize) {
    Panel panel;
    panel.root = &widgets::Rect(scene, name + "Panel", view, Placement::Stretch());
    ColoredText(scene, "Title", *panel.root, Placement::At({0.5f, 0.5f}, {0, 430}, {1000, 160}),
                title, data.titleFontSize, titleColor);
    engine::ui::Image& back =
        widgets::Image(scene, "Claim" + name + "Button", *panel.root,
                       Placement::At({0.5f, 0.5f}, {0, -150}, {600, 200}), data.claimColor);
    panel.claim = &back.gameObject().AddComponent<engine::ui::Button>();
    panel.claim->SetTargetGraphic(&back);
    widgets::Text(scene, "Label", back.gameObject(),
                  Placement::At({0.5f, 1.0f}, {0, -18}, {560, 64}), data.claimLabel, labelFontSize);
    panel.amount =
        &widgets::Text(scene, "Claim" + name + "Amount", back.gameObject(),
                       Placement::At({0.5f, 0.0f}, {0, 14}, {560, 104}), "", data.amountFontSize);
    return panel;
}

struct Sector {
    MG::Arrow::MGSectorController* controller = nullptr;
    float left = 0.0f;
    float right = 0.0f;
};

Sector BuildSector(Scene& scene, GameObject& bar, std::size_t index, std::size_t place,
                   const std::shared_ptr<const MG::Arrow::MGSectorData>& data,
                   const LevelEndData::MiniGame& game, engine::ui::ToggleGroup& marks) {
    const float width = game.barSize.x / static_cast<float>(kSectors);
    const float x = -game.barSize.x / 2.0f + width * (static_cast<float>(place) + 0.5f);
    GameObject& object =
        widgets::Rect(scene, "Sector" + std::to_string(index), bar,
                      Placement::At({0.5f, 0.5f}, {x, 0}, {width, game.barSize.y}));
    // The mark lies behind the coloured area and stands out above and below it.
    engine::ui::Image& mark = widgets::Image(
        scene, "Mark", object,
        Placement::At({0.5f, 0.5f}, {0, 0}, {width, game.barSize.y + 2.0f * game.markOverhang}),
        game.markColor);
    mark.SetRaycastTarget(false);
    engine::ui::Image& image =
        widgets::Image(scene, "Area", object, Placement::Stretch(), data->Color());
    image.SetRaycastTarget(false);
    // The toggle's own state tint goes to an invisible graphic: the sector keeps its colour.
    engine::ui::Image& tintTarget =
        widgets::Image(scene, "ToggleTarget", object, Placement::Stretch(), kInvisible);
    tintTarget.SetRaycastTarget(false);
    auto& toggle = object.AddComponent<engine::ui::Toggle>();
    toggle.SetTargetGraphic(&tintTarget);
    toggle.SetMarkGraphic(&mark);
    toggle.SetIsOnWithoutNotify(false);
    marks.Register(&toggle);
    auto& sector = object.AddComponent<MG::Arrow::MGSectorController>();
    sector.SetData(data);
    sector.SetImage(&image);
    sector.SetToggle(&toggle);
    sector.SetText(&widgets::Text(scene, "Multiplier", object, Placement::Stretch(), "",
                                  game.multiplierFontSize));
    return Sector{&sector, x - width / 2.0f, x + width / 2.0f};
}

/// The arrow sweeps linearly from the bar's left end to its right end and back.
GameFrame::MovementToPoin& BuildArrow(Scene& scene, GameObject& root,
                                      const LevelEndData::MiniGame& game) {
    const float y = game.barSize.y / 2.0f + game.arrowSize.y / 2.0f - 10.0f;
    engine::ui::Image& arrow =
        widgets::Image(scene, "Arrow", root,
                       Placement::At({0.5f, 0.5f}, {-game.barSize.x / 2.0f, y}, game.arrowSize),
                       kWhite, engine::ui::sprites::kArrowDown);
    arrow.SetRaycastTarget(false);
    GameObject& end = widgets::Rect(
        scene, "ArrowEnd", root, Placement::At({0.5f, 0.5f}, {game.barSize.x / 2.0f, y}, {1, 1}));
    GameFrame::MovementToPoin::Authoring sweep;
    sweep.pointArray = {end};
    sweep.loopCount = -1;
    sweep.loopType = engine::LoopType::Yoyo;
    sweep.movementType = engine::Ease::Linear;
    sweep.pointMoveEase = engine::Ease::Linear;
    sweep.delay = game.pauseSeconds;
    sweep.durationMove = game.sweepSeconds;
    // Moving from its first frame on: otherwise that frame, inside the first opening of the
    // page, would stop the arrow the opening has just started.
    sweep.isMoveOnStart = true;
    return arrow.gameObject().AddComponent<GameFrame::MovementToPoin>(sweep);
}

MG::Arrow::MGArrowGameController& BuildMiniGame(Scene& scene, GameObject& view,
                                                const FrameAssets& assets,
                                                const LevelEndData::MiniGame& game) {
    GameObject& root = widgets::Rect(scene, "MiniGame", view,
                                     Placement::At({0.5f, 0.5f}, {0, game.barY}, game.barSize));
    auto& group = root.AddComponent<engine::ui::CanvasGroup>();
    group.SetAlpha(0.0f);
    auto& marks = root.AddComponent<engine::ui::ToggleGroup>();
    std::array<std::shared_ptr<const MG::Arrow::MGSectorData>, 3> data;
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = std::make_shared<MG::Arrow::MGSectorData>(game.multipliers[i].value,
                                                            game.multipliers[i].color);
    }
    std::array<Sector, kSectors> sectors;
    for (std::size_t place = 0; place < kSectors; ++place) {
        const std::size_t index = kSectorAtPlace[place];
        sectors[index] =
            BuildSector(scene, root, index, place, data[kConditionOfSector[index]], game, marks);
    }
    // Each condition spans its two sectors, x the upper and y the lower bound of the first.
    std::array<std::shared_ptr<const MG::Arrow::MGSectorConditionData>, 3> conditions;
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        const Sector& first = sectors[i * 2];
        const Sector& second = sectors[i == 2 ? 4 : i * 2 + 1];
        conditions[i] = std::make_shared<MG::Arrow::MGSectorConditionData>(
            data[i], Vec4(first.right, first.left, second.right, second.left));
    }
    GameFrame::MovementToPoin& arrow = BuildArrow(scene, root, game);
    auto& controller = root.AddComponent<MG::Arrow::MGArrowGameController>();
    controller.SetAudioDataManager(assets.audioDataManager);
    controller.SetCanvasGroup(&group);
    controller.SetArrowController(&arrow);
    controller.SetSectorControllers({sectors[0].controller, sectors[1].controller,
                                     sectors[2].controller, sectors[3].controller,
                                     sectors[4].controller});
    controller.SetConditions(conditions);
    return controller;
}

/// A small chest of plain shapes, shown beside the bar as the reward to unlock.
GameObject& BuildRewardModel(Scene& scene, GameObject& parent, const Placement& placement) {
    GameObject& model = widgets::Rect(scene, "RewardModel", parent, placement);
    const std::array<std::pair<Placement, Vec4>, 4> parts = {{
        {Placement::At({0.5f, 0.0f}, {0, 30}, {120, 60}), {0.62f, 0.38f, 0.18f, 1}},
        {Placement::At({0.5f, 0.0f}, {0, 80}, {128, 40}), {0.75f, 0.47f, 0.22f, 1}},
        {Placement::At({0.5f, 0.0f}, {0, 58}, {128, 10}), {0.95f, 0.78f, 0.25f, 1}},
        {Placement::At({0.5f, 0.0f}, {0, 58}, {22, 28}), {1.0f, 0.86f, 0.3f, 1}},
    }};
    int part = 0;
    for (const auto& [where, color] : parts) {
        widgets::Image(scene, "Part" + std::to_string(part++), model, where, color)
            .SetRaycastTarget(false);
    }
    return model;
}

RewardHolderUI& BuildRewardProgress(Scene& scene, GameObject& panel, const FrameAssets& assets,
                                    const LevelEndData& data) {
    const LevelEndData::RewardProgress& reward = data.reward;
    GameObject& root = widgets::Rect(scene, "RewardProgress", panel,
                                     Placement::At({0.5f, 0.5f}, {0, -620}, {900, 200}));
    widgets::Text(scene, "Caption", root, Placement::At({0.5f, 1.0f}, {20, -10}, {560, 60}),
                  data.page.rewardCaption, assets.Data().ui.labelFontSize);
    engine::ui::Image& back =
        widgets::Image(scene, "RewardBar", root,
                       Placement::At({0.5f, 0.5f}, {20, -20}, reward.barSize), reward.barColor);
    back.SetRaycastTarget(false);
    engine::ui::Image& fill =
        widgets::Image(scene, "Fill", back.gameObject(), Placement::Stretch(), reward.fillColor);
    fill.SetRaycastTarget(false);
    auto& slider = back.gameObject().AddComponent<engine::ui::Slider>();
    slider.SetFillRect(&fill.rectTransform());
    slider.SetValue(0.0f);
    engine::ui::Text& percent = widgets::Text(
        scene, "RewardPercent", root,
        Placement::At({0.5f, 0.5f}, {20 + reward.barSize.x / 2.0f + 80.0f, -20}, {150, 70}), "",
        assets.Data().ui.labelFontSize);
    GameObject& model =
        BuildRewardModel(scene, root, Placement::At({0.5f, 0.5f}, {-330, -80}, {140, 120}));
    auto& holder = root.AddComponent<RewardHolder>();
    holder.SetBodyTransform(&model);
    holder.SetRewardBody(&model);
    auto& progress = root.AddComponent<RewardHolderUI>();
    progress.SetLevelManagerData(assets.levelManagerData);
    progress.SetRewardHolder(&holder);
    progress.SetRewardData(std::make_shared<RewardData>());
    progress.SetSliderReward(&slider);
    progress.SetRewardOpenDuration(reward.openDuration);
    progress.SetTextRewardOpen(&percent);
    return progress;
}

GameFrame::RewardFlyingCounterUpdater& BuildPageCounter(Scene& scene, GameObject& view,
                                                        const FrameAssets& assets) {
    GameObject& back =
        widgets::Image(scene, "EndCoinCounter", view,
                       Placement::At({0.5f, 1.0f}, {0, -300}, {460, 100}), kCounterBack)
            .gameObject();
    engine::ui::Text& text = widgets::Text(scene, "Text", back, Placement::Stretch(), "",
                                           assets.Data().ui.labelFontSize);
    // Not global and on no channel: it shows what the page gives it, the level's base.
    auto& counter = back.AddComponent<GameFrame::RewardFlyingCounterUpdater>();
    counter.SetIsGlobal(false);
    counter.SetRewardTextCounter(&text);
    return counter;
}

}  // namespace

const std::type_info& EndPageClass() {
    return typeid(EndGamePageUI);
}

void BuildEndPage(Scene& scene, GameObject& pages, const FrameAssets& assets,
                  GameFrame::GameController& controller, GameFrame::AdvController& adv) {
    const LevelEndData data = LevelEndData::Load(FrameData::ContentFolder());
    const FrameData::Ui& ui = assets.Data().ui;
    GameObject& object = widgets::Rect(scene, "EndPage", pages, Placement::Stretch());
    GameObject& view = widgets::Rect(scene, "EndPageView", object, Placement::Stretch());
    auto& page = object.AddComponent<EndGamePageUI>(GameFrame::PageUI::Authoring{{view}});
    // The shade takes the presses meant for what lies under the open page.
    widgets::Image(scene, "Shade", view, Placement::Stretch(), data.page.shadeColor);
    page.SetLevelText(&widgets::Text(scene, "EndLevelText", view,
                                     Placement::At({0.5f, 1.0f}, {0.0f, -170.0f}, {700.0f, 110.0f}),
                                     "", ui.captionFontSize));
    page.SetRewardFlyingCounterUpdater(&BuildPageCounter(scene, view, assets));
    const Panel win = BuildPanel(scene, view, "Win", data.page.winTitle, data.page.winColor,
                                 data.page, ui.labelFontSize);
    const Panel lose = BuildPanel(scene, view, "Lose", data.page.loseTitle, data.page.loseColor,
                                  data.page, ui.labelFontSize);
    engine::ui::Button& next = widgets::Button(scene, "ContinueButton", view,
                                               Placement::At({0.5f, 0.5f}, {0, -390}, {440, 120}),
                                               data.page.continueLabel, ui.labelFontSize);
    next.gameObject().GetComponent<engine::ui::Image>()->SetColor(data.page.continueColor);
    page.SetMiniGameArrowController(&BuildMiniGame(scene, view, assets, data.miniGame));
    page.SetRewardHolderUI(&BuildRewardProgress(scene, *win.root, assets, data));

    page.SetPlayerData(assets.scoreData);
    page.SetLevelManagerData(assets.levelManagerData);
    page.SetLevelChangedEvent(assets.levelChangedEvent);
    page.SetGameController(&controller);
    page.SetButtonLoadLevel(&next);
    page.SetButtonClaimRewardLose(lose.claim);
    page.SetButtonClaimRewardWin(win.claim);
    page.SetTextClaimRewardWin(win.amount);
    page.SetTextClaimRewardLose(lose.amount);
    page.SetWinPanel(win.root);
    page.SetLosePanel(lose.root);
    page.SetAudioDataManager(assets.audioDataManager);
    page.SetAdvController(&adv);
    page.SetRewardFlyingAnimationData(assets.rewardFlyingAnimationData);
    page.SetRewardFlyingEvent(assets.rewardFlyingEvent);
}

}  // namespace content
