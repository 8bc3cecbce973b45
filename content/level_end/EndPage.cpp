/*
 * Builds the whole end-of-level page from code and wires it to its controllers. BuildEndPage loads
 * the settings, creates the view, and lets one helper after another add a part and return pointers
 * to what the page must drive; EndGamePageUI is added last because it takes all of them. The win
 * and lose panels fill the same view and share its rows, while the arrow mini-game belongs to
 * neither. The mini-game's sectors, conditions and arrow share one coordinate system, the bar's
 * centre, so their geometry has to change together.
 */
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

// The layout below is written for five sectors. With a larger count the two tables would still
// compile, their extra elements silently zero, and BuildMiniGame names the five controllers one by
// one, so all of these must be revised together.
constexpr std::size_t kSectors = MG::Arrow::MGArrowGameController::kSectorCount;
/// Which sector stands in each place of the bar, left to right: the ends are sectors [0] and [1]
/// (the lowest multiplier), the pair next to them [2] and [3], the middle [4] (the highest), so
/// that the multiplier under the arrow is the one its condition pays.
constexpr std::array<std::size_t, kSectors> kSectorAtPlace = {0, 2, 4, 3, 1};
/// The condition that marks each sector.
constexpr std::array<std::size_t, kSectors> kConditionOfSector = {0, 0, 1, 1, 2};

// Fully transparent, for a graphic that has to exist but must not be seen.
const Vec4 kInvisible{1.0f, 1.0f, 1.0f, 0.0f};
const Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Vec4 kCounterBack{0.1f, 0.12f, 0.18f, 0.9f};

/// Where each row of the page stands, as a share of the screen's height from its bottom: the
/// rows spread over the whole portrait screen, from 3:4 to 9:21, instead of crowding its middle.
constexpr float kTitleRow = 0.72f;
constexpr float kMiniGameRow = 0.575f;
constexpr float kClaimRow = 0.43f;
constexpr float kContinueRow = 0.305f;
constexpr float kRewardRow = 0.14f;

/// Centred across the screen, its middle on a row.
Placement OnRow(float row, const Vec2& size) {
    Placement placement = Placement::At({0.5f, row}, {0.0f, 0.0f}, size);
    // Placement::At puts the pivot on the anchor point, so a 200 unit high element on row 0.14
    // would sit 28 units below the row and 172 above it. The centred pivot gives 100 on either
    // side.
    placement.pivot = {0.5f, 0.5f};
    return placement;
}

/// The widgets below hand back what they built for the page's wiring.
struct Panel {
    // Borrowed pointers to objects and components that live in the scene. BuildPanel sets all
    // three before it returns, so callers use them without a null check.
    GameObject* root = nullptr;
    engine::ui::Button* claim = nullptr;
    engine::ui::Text* amount = nullptr;
};

// Adds a colour to the plain text builder, which has no parameter for one.
engine::ui::Text& ColoredText(Scene& scene, const std::string& name, GameObject& parent,
                              const Placement& placement, const std::string& text, float fontSize,
                              const Vec4& color) {
    engine::ui::Text& label = widgets::Text(scene, name, parent, placement, text, fontSize);
    label.SetColor(color);
    return label;
}

/// What one side's claim button says: its label over an amount (the win side's follows the arrow).
struct ClaimLook {
    std::string label;
    std::string amount;
};

/// A side of the page: its title and its claim button.
Panel BuildPanel(Scene& scene, GameObject& view, const std::string& name, const std::string& title,
                 const Vec4& titleColor, const ClaimLook& look, const LevelEndData::Page& data,
                 float labelFontSize) {
    Panel panel;
    // The panel's root fills the view, so the row fractions mean the same height inside a panel as
    // they do directly in the view.
    panel.root = &widgets::Rect(scene, name + "Panel", view, Placement::Stretch());
    ColoredText(scene, "Title", *panel.root, OnRow(kTitleRow, {1000, 160}), title,
                data.titleFontSize, titleColor);
    // Put together by hand instead of with widgets::Button, because this button carries two texts,
    // a label and an amount, and the amount has to be handed back to the page.
    engine::ui::Image& back = widgets::Image(scene, "Claim" + name + "Button", *panel.root,
                                             OnRow(kClaimRow, {600, 200}), data.claimColor);
    panel.claim = &back.gameObject().AddComponent<engine::ui::Button>();
    panel.claim->SetTargetGraphic(&back);
    // Label and amount share the 200 unit height without overlapping: the label hangs 18 below the
    // top and is 64 high, so it ends 118 above the bottom, exactly where the amount (14 + 104)
    // stops.
    widgets::Text(scene, "Label", back.gameObject(),
                  Placement::At({0.5f, 1.0f}, {0, -18}, {560, 64}), look.label, labelFontSize);
    panel.amount = &widgets::Text(scene, "Claim" + name + "Amount", back.gameObject(),
                                  Placement::At({0.5f, 0.0f}, {0, 14}, {560, 104}), look.amount,
                                  data.amountFontSize);
    return panel;
}

// A built sector with its horizontal edges, measured from the bar's centre in canvas units.
// BuildMiniGame turns the edges into the bounds of the conditions.
struct Sector {
    MG::Arrow::MGSectorController* controller = nullptr;
    float left = 0.0f;
    float right = 0.0f;
};

// Builds one sector from two different numbers: index is its identity, used for its name and its
// slot in the controller's list, while place is its position from the left and decides only where
// it stands.
Sector BuildSector(Scene& scene, GameObject& bar, std::size_t index, std::size_t place,
                   const std::shared_ptr<const MG::Arrow::MGSectorData>& data,
                   const LevelEndData::MiniGame& game, engine::ui::ToggleGroup& marks) {
    const float width = game.barSize.x / static_cast<float>(kSectors);
    // The centre of the place, from the bar's middle. For a bar 900 wide a sector is 180 wide:
    // place 0 is centred at -360 and spans -450 to -270, place 2 is centred at 0 and spans -90 to
    // 90.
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
    // The mark is the toggle's own graphic, so switching the toggle is what highlights the sector.
    toggle.SetMarkGraphic(&mark);
    // Starts unmarked, set without a notification because the sector's controller does not exist
    // yet.
    toggle.SetIsOnWithoutNotify(false);
    // All five toggles join the one group on the mini-game's root, so their marks are handled as a
    // set.
    marks.Register(&toggle);
    engine::ui::Text& multiplier = widgets::Text(scene, "Multiplier", object, Placement::Stretch(),
                                                 "", game.multiplierFontSize);
    // The controller gets the multiplier text empty, together with the data that holds its value,
    // and is added last because it needs the text, area and toggle built above.
    auto& sector = object.AddComponent<MG::Arrow::MGSectorController>(
        {.data = data, .text = &multiplier, .image = &image, .toggle = &toggle});
    return Sector{&sector, x - width / 2.0f, x + width / 2.0f};
}

/// The arrow sweeps linearly from the bar's left end to its right end and back.
GameFrame::MovementToPoin& BuildArrow(Scene& scene, GameObject& root,
                                      const LevelEndData::MiniGame& game) {
    // Lifts the arrow above the bar with its tip 10 units inside it. With the default sizes y is
    // 60 + 45 - 10 = 95, so the arrow's lower edge is at 50 while the bar's top is at 60.
    const float y = game.barSize.y / 2.0f + game.arrowSize.y / 2.0f - 10.0f;
    engine::ui::Image& arrow =
        widgets::Image(scene, "Arrow", root,
                       Placement::At({0.5f, 0.5f}, {-game.barSize.x / 2.0f, y}, game.arrowSize),
                       kWhite, engine::ui::sprites::kArrowDown);
    arrow.SetRaycastTarget(false);
    // An empty marker for the far end of the sweep, at the same height as the arrow so that the
    // movement stays horizontal.
    GameObject& end = widgets::Rect(
        scene, "ArrowEnd", root, Placement::At({0.5f, 0.5f}, {game.barSize.x / 2.0f, y}, {1, 1}));
    GameFrame::MovementToPoin::Authoring sweep;
    // Only the far end is listed; the near end is the arrow's own placement at the bar's left
    // edge. Moving that placement would shift the sweep against the sectors.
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

// Builds the bar, its sectors, the conditions and the arrow under one root, then adds the
// controller that ties them together. Sectors and arrow must stay direct children of this root:
// their x values are offsets from its centre, and the condition bounds are given in the same
// terms.
MG::Arrow::MGArrowGameController& BuildMiniGame(Scene& scene, GameObject& view,
                                                const FrameAssets& assets,
                                                const LevelEndData::MiniGame& game) {
    GameObject& root = widgets::Rect(scene, "MiniGame", view, OnRow(kMiniGameRow, game.barSize));
    auto& group = root.AddComponent<engine::ui::CanvasGroup>();
    // The mini-game starts fully transparent; its controller receives the group and with it the
    // means to show it.
    group.SetAlpha(0.0f);
    auto& marks = root.AddComponent<engine::ui::ToggleGroup>();
    // One data object for each condition, shared by pointer between the condition and its sectors.
    // The text and colour on the bar thus come from the same object as the value of the condition.
    std::array<std::shared_ptr<const MG::Arrow::MGSectorData>, 3> data;
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = std::make_shared<MG::Arrow::MGSectorData>(game.multipliers[i].value,
                                                            game.multipliers[i].color);
    }
    std::array<Sector, kSectors> sectors;
    // Walks the bar from left to right but files each result under its sector index, since the
    // conditions and the controller's list below address sectors by index. Place 1, for example,
    // builds sector 2 with the data of condition 1.
    for (std::size_t place = 0; place < kSectors; ++place) {
        const std::size_t index = kSectorAtPlace[place];
        sectors[index] =
            BuildSector(scene, root, index, place, data[kConditionOfSector[index]], game, marks);
    }
    // Each condition spans its two sectors, x the upper and y the lower bound of the first.
    std::array<std::shared_ptr<const MG::Arrow::MGSectorConditionData>, 3> conditions;
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        const Sector& first = sectors[i * 2];
        // Conditions 0 and 1 take the sector pairs 0, 1 and 2, 3. The middle has a single sector,
        // so condition 2 uses sector 4 for both halves; i * 2 + 1 would be 5, past the end of the
        // array.
        const Sector& second = sectors[i == 2 ? 4 : i * 2 + 1];
        // With a bar 900 wide the bounds are (-270, -450, 450, 270) for the ends, (-90, -270, 270,
        // 90) for the pair beside the middle and (90, -90, 90, -90) for the middle. Together they
        // cover the bar without a gap.
        conditions[i] = std::make_shared<MG::Arrow::MGSectorConditionData>(
            data[i], Vec4(first.right, first.left, second.right, second.left));
    }
    GameFrame::MovementToPoin& arrow = BuildArrow(scene, root, game);
    return root.AddComponent<MG::Arrow::MGArrowGameController>(
        {.audioDataManager = assets.audioDataManager,
         .canvasGroup = &group,
         .arrowController = &arrow,
         .sectorControllers = {sectors[0].controller, sectors[1].controller, sectors[2].controller,
                               sectors[3].controller, sectors[4].controller},
         .conditions = conditions});
}

/// The reward model's parts that its opening moves.
struct RewardModel {
    // The root is the whole chest, while lid and glow are separate objects so that they can be
    // moved on their own. BuildRewardModel sets all three.
    GameObject* root = nullptr;
    GameObject* lid = nullptr;
    GameObject* glow = nullptr;
};

/// A small chest of plain shapes, shown beside the bar as the reward to unlock; a glow behind
/// it and its lid come into play when it opens.
RewardModel BuildRewardModel(Scene& scene, GameObject& parent, const Placement& placement) {
    RewardModel model;
    model.root = &widgets::Rect(scene, "RewardModel", parent, placement);
    // Created before the other shapes, so that it lies behind them.
    engine::ui::Image& glow =
        widgets::Image(scene, "Glow", *model.root, Placement::At({0.5f, 0.0f}, {0, 60}, {200, 200}),
                       {1.0f, 0.9f, 0.45f, 0.6f}, engine::ui::sprites::kBadge);
    glow.SetRaycastTarget(false);
    model.glow = &glow.gameObject();
    // Body, band and clasp, each placed by its lower edge because anchor and pivot are at the
    // bottom centre. The body reaches from 30 to 90, and the band and the clasp both start at 58.
    // Their order matters, as later shapes cover earlier ones.
    const std::array<std::pair<Placement, Vec4>, 3> parts = {{
        {Placement::At({0.5f, 0.0f}, {0, 30}, {120, 60}), {0.62f, 0.38f, 0.18f, 1}},
        {Placement::At({0.5f, 0.0f}, {0, 58}, {128, 10}), {0.95f, 0.78f, 0.25f, 1}},
        {Placement::At({0.5f, 0.0f}, {0, 58}, {22, 28}), {1.0f, 0.86f, 0.3f, 1}},
    }};
    int part = 0;
    for (const auto& [where, color] : parts) {
        widgets::Image(scene, "Part" + std::to_string(part++), *model.root, where, color)
            .SetRaycastTarget(false);
    }
    // Spans 80 to 120, so it overlaps the top 10 units of the body and ends level with the top of
    // the 120 unit high model. It comes last in order to cover the seam.
    engine::ui::Image& lid =
        widgets::Image(scene, "Lid", *model.root, Placement::At({0.5f, 0.0f}, {0, 80}, {128, 40}),
                       {0.75f, 0.47f, 0.22f, 1});
    lid.SetRaycastTarget(false);
    model.lid = &lid.gameObject();
    return model;
}

// Builds the row that shows progress towards the next reward: caption, bar, percentage and chest.
// Two components on its root share the work: RewardHolder gets the chest's parts, and
// RewardHolderUI gets that holder together with the slider and the texts.
RewardHolderUI& BuildRewardProgress(Scene& scene, GameObject& panel, const FrameAssets& assets,
                                    const LevelEndData& data) {
    const LevelEndData::RewardProgress& reward = data.reward;
    GameObject& root = widgets::Rect(scene, "RewardProgress", panel, OnRow(kRewardRow, {900, 200}));
    widgets::Text(scene, "Caption", root, Placement::At({0.5f, 1.0f}, {0, -10}, {560, 60}),
                  data.page.rewardCaption, assets.Data().ui.labelFontSize);
    engine::ui::Image& back =
        widgets::Image(scene, "RewardBar", root,
                       Placement::At({0.5f, 0.5f}, {0, -20}, reward.barSize), reward.barColor);
    back.SetRaycastTarget(false);
    engine::ui::Image& fill =
        widgets::Image(scene, "Fill", back.gameObject(), Placement::Stretch(), reward.fillColor);
    fill.SetRaycastTarget(false);
    auto& slider = back.gameObject().AddComponent<engine::ui::Slider>();
    // The slider drives the fill's rectangle, which is a child of the bar and so stays within the
    // bar's own size.
    slider.SetFillRect(&fill.rectTransform());
    slider.SetValue(0.0f);
    // The offset of 130 is half the text's width plus a gap of 10. With a bar 440 wide the text is
    // centred at 350 and starts at 230, just right of the bar's end at 220, and it follows the bar
    // if its width is changed.
    engine::ui::Text& percent = widgets::Text(
        scene, "RewardPercent", root,
        Placement::At({0.5f, 0.5f}, {reward.barSize.x / 2.0f + 130.0f, -20}, {240, 70}), "",
        assets.Data().ui.labelFontSize);
    // The chest's place is fixed and does not follow the bar. It spans -400 to -260, which leaves
    // 40 units before a bar 440 wide; a bar wider than 520 would run into it.
    const RewardModel model =
        BuildRewardModel(scene, root, Placement::At({0.5f, 0.5f}, {-330, -80}, {140, 120}));
    auto& holder = root.AddComponent<RewardHolder>({.bodyTransform = model.root,
                                                    .rewardBody = model.root,
                                                    .lid = model.lid,
                                                    .glow = model.glow});
    return root.AddComponent<RewardHolderUI>({.levelManagerData = assets.levelManagerData,
                                              .rewardHolder = &holder,
                                              .rewardData = std::make_shared<RewardData>(),
                                              .sliderReward = &slider,
                                              .rewardOpenDuration = reward.openDuration,
                                              .textRewardOpen = &percent,
                                              .audioDataManager = assets.audioDataManager,
                                              .unlockedText = data.page.unlockedText});
}

// A coin counter that belongs to this page alone, hung below the top edge of the view. Its text
// stays empty until the page supplies a number.
GameFrame::RewardFlyingCounterUpdater& BuildPageCounter(Scene& scene, GameObject& view,
                                                        const FrameAssets& assets) {
    GameObject& back =
        widgets::Image(scene, "EndCoinCounter", view,
                       Placement::At({0.5f, 1.0f}, {0, -300}, {460, 100}), kCounterBack)
            .gameObject();
    engine::ui::Text& text = widgets::Text(scene, "Text", back, Placement::Stretch(), "",
                                           assets.Data().ui.labelFontSize);
    // Not global and on no channel: it shows what the page gives it, the level's base.
    return back.AddComponent<GameFrame::RewardFlyingCounterUpdater>(
        {.isGlobal = false, .rewardTextCounter = &text});
}

}  // namespace

// Lets other code name the page's class without including its header. It has to stay the type that
// BuildEndPage adds as its component. The reference remains valid for the whole run, as type_info
// objects have static lifetime.
const std::type_info& EndPageClass() {
    return typeid(EndGamePageUI);
}

void BuildEndPage(Scene& scene, GameObject& pages, const FrameAssets& assets,
                  GameFrame::GameController& controller, GameFrame::AdvController& adv) {
    const LevelEndData data = LevelEndData::Load(FrameData::ContentFolder());
    const FrameData::Ui& ui = assets.Data().ui;
    GameObject& object = widgets::Rect(scene, "EndPage", pages, Placement::Stretch());
    // The page's component sits on the outer object and the visuals on this child, which is handed
    // to the component as its page. The component's own object is thus separate from what it
    // shows.
    GameObject& view = widgets::Rect(scene, "EndPageView", object, Placement::Stretch());
    // The shade takes the presses meant for what lies under the open page.
    widgets::Image(scene, "Shade", view, Placement::Stretch(), data.page.shadeColor);
    engine::ui::Text& caption = widgets::Text(
        scene, "EndLevelText", view, Placement::At({0.5f, 1.0f}, {0.0f, -170.0f}, {700.0f, 110.0f}),
        "", ui.captionFontSize);
    GameFrame::RewardFlyingCounterUpdater& counter = BuildPageCounter(scene, view, assets);
    // The win amount starts empty because the mini-game decides it, while the lose side gets a
    // fixed text from the settings.
    const Panel win = BuildPanel(scene, view, "Win", data.page.winTitle, data.page.winColor,
                                 {data.page.claimLabel, ""}, data.page, ui.labelFontSize);
    const Panel lose = BuildPanel(scene, view, "Lose", data.page.loseTitle, data.page.loseColor,
                                  {data.page.extraLifeLabel, data.page.extraLifeAmount}, data.page,
                                  ui.labelFontSize);
    engine::ui::Button& next =
        widgets::Button(scene, "ContinueButton", view, OnRow(kContinueRow, {440, 120}),
                        data.page.continueLabel, ui.labelFontSize);
    // The builder takes no colour, so the background is tinted afterwards. This needs the Image to
    // be on the button's own object, as the pointer is not checked.
    next.gameObject().GetComponent<engine::ui::Image>()->SetColor(data.page.continueColor);
    MG::Arrow::MGArrowGameController& miniGame = BuildMiniGame(scene, view, assets, data.miniGame);
    // Placed under the win panel instead of the view, so it appears and disappears with that
    // panel.
    RewardHolderUI& progress = BuildRewardProgress(scene, *win.root, assets, data);

    object.AddComponent<EndGamePageUI>(
        {.page = {{view}},
         .playerData = assets.scoreData,
         .levelManagerData = assets.levelManagerData,
         .levelChangedEvent = assets.levelChangedEvent,
         .gameController = &controller,
         .levelText = &caption,
         .rewardFlyingCounterUpdater = &counter,
         .buttonLoadLevel = &next,
         .buttonClaimRewardLose = lose.claim,
         .buttonClaimRewardWin = win.claim,
         .textClaimRewardWin = win.amount,
         .textClaimRewardLose = lose.amount,
         .winPanel = win.root,
         .losePanel = lose.root,
         .audioDataManager = assets.audioDataManager,
         .advController = &adv,
         .miniGameArrowController = &miniGame,
         .rewardFlyingAnimationData = assets.rewardFlyingAnimationData,
         .rewardFlyingEvent = assets.rewardFlyingEvent,
         .rewardHolderUI = &progress});
}

}  // namespace content
