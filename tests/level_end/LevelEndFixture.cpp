/*
 * Assembles a small running game in code, so that tests of the end page can drive it with real
 * components. The constructor makes the audio and flight data and starts recording reward flights;
 * BuildGame then creates the level data and builds the object tree inside one scene template.
 * Events, score and level data are shared objects, so what a test raises or reads is what the
 * components were given. The builders leave pointers in the fixture's members and later steps read
 * them, so the order of building matters. BuildMiniGameOnly is the short way for tests that need
 * just the arrow game.
 */
#include "tests/level_end/LevelEndFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "frame/ads/RewardBreak.h"
#include "frame/levels/LevelController.h"
#include "frame/pages/MainPageUI.h"
#include "frame/reward/RewardFlyingCounterUpdater.h"

namespace level_end_tests {
namespace {

// Each object made here gets its RectTransform at once, which is why BuildMiniGame can fetch the
// arrow's with GetComponent instead of adding one.
engine::GameObject& UiObject(engine::Scene& s, const std::string& name,
                             engine::GameObject& parent) {
    engine::GameObject& object = s.CreateObject(name, &parent);
    object.AddComponent<engine::ui::RectTransform>();
    return object;
}

engine::ui::Text& AddText(engine::Scene& s, const std::string& name, engine::GameObject& parent) {
    return UiObject(s, name, parent).AddComponent<engine::ui::Text>();
}

engine::ui::Button& AddButton(engine::Scene& s, const std::string& name,
                              engine::GameObject& parent) {
    engine::GameObject& object = UiObject(s, name, parent);
    object.AddComponent<engine::ui::Image>();
    return object.AddComponent<engine::ui::Button>();
}

}  // namespace

LevelEndFixture::LevelEndFixture() {
    std::vector<GameFrame::AudioData> clips;
    for (int i = 0; i < 13; ++i) {
        clips.emplace_back("clip" + std::to_string(i), 1.0f);
    }
    audioManager = std::make_shared<GameFrame::AudioDataManager>(
        scene(), std::vector<GameFrame::AudioNameVolume>{}, clips);
    flyingData = std::make_shared<GameFrame::RewardFlyingAnimationData>(0.1f, 0.5f, false, 0.1f, 0);
    // The listener holds a pointer to this fixture and appends to flights, so the channel must not
    // raise once the fixture is gone. Being added in the constructor, it also records flights
    // raised before BuildGame or without it.
    rewardFlying->OnRewardFlying.Add(
        this, "record", [this](const engine::Vec3& position, std::int32_t reward, bool world) {
            flights.push_back(Flight{position, reward, world});
        });
}

// Builds the bar of five sectors from three multipliers, then the arrow, and last the controller
// that ties them together. It fills sectors, arrow and miniGame as it goes, so a second call on
// the same fixture would redirect those members to the newer bar.
engine::GameObject& LevelEndFixture::BuildMiniGame(engine::Scene& s, engine::GameObject& parent) {
    engine::GameObject& root = UiObject(s, "MiniGame", parent);
    auto& group = root.AddComponent<engine::ui::CanvasGroup>();
    auto& marks = root.AddComponent<engine::ui::ToggleGroup>();
    std::array<std::shared_ptr<const MG::Arrow::MGSectorData>, 3> data;
    // The red part of the colour is 0, 0.2 and 0.4 in turn, so the three multipliers can be told
    // apart by colour.
    for (std::size_t i = 0; i < 3; ++i) {
        data[i] = std::make_shared<MG::Arrow::MGSectorData>(kMultipliers[i],
                                                            engine::Vec4(0.2f * i, 0.5f, 0, 1));
    }
    for (std::size_t i = 0; i < 5; ++i) {
        engine::GameObject& object = UiObject(s, "Sector" + std::to_string(i), root);
        auto& image = object.AddComponent<engine::ui::Image>();
        // Two neighbouring indices share one data object: i / 2 gives 0, 0, 1, 1, 2, so sectors 0
        // and 1 are x2, 2 and 3 are x3, and 4 alone is x5.
        image.SetColor(data[i / 2]->Color());
        engine::GameObject& markObject = UiObject(s, "Mark", object);
        auto& mark = markObject.AddComponent<engine::ui::Image>();
        mark.SetColor({1, 1, 0.5f, 1});
        auto& toggle = object.AddComponent<engine::ui::Toggle>();
        toggle.SetMarkGraphic(&mark);
        // The mark is switched off before the toggle joins the group, and without a notification,
        // so the bar starts with no sector marked and no listener runs during the build.
        toggle.SetIsOnWithoutNotify(false);
        marks.Register(&toggle);
        engine::ui::Text& text = AddText(s, "Text", object);
        sectors[i] = &object.AddComponent<MG::Arrow::MGSectorController>(
            {.data = data[i / 2], .text = &text, .image = &image, .toggle = &toggle});
    }
    std::array<std::shared_ptr<const MG::Arrow::MGSectorConditionData>, 3> conditions;
    // One condition covers both sectors of a multiplier, the left one first. For i = 0 the indices
    // are 0 and 1, for i = 1 they are 2 and 3. The middle multiplier has a single sector, so for i
    // = 2 both are 4 and its range is simply given twice.
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t first = i * 2;
        const std::size_t second = i == 2 ? 4 : i * 2 + 1;
        // Each range is written as right edge, then left edge. For x2 this gives (-121, -200, 199,
        // 120), for x3 (-41, -120, 119, 40), and for x5 (39, -40, 39, -40). Swapping the two edges
        // would describe ranges that contain no position.
        conditions[i] = std::make_shared<MG::Arrow::MGSectorConditionData>(
            data[i], engine::Vec4(kSectorLeft[first] + 79.0f, kSectorLeft[first],
                                  kSectorLeft[second] + 79.0f, kSectorLeft[second]));
    }
    engine::GameObject& arrowObject = UiObject(s, "Arrow", root);
    arrow = arrowObject.GetComponent<engine::ui::RectTransform>();
    arrow->SetAnchoredPosition({0.0f, 0.0f});  // in the middle, x5
    GameFrame::MovementToPoin::Authoring sweep;
    sweep.isMoveOnStart = true;
    auto& mover = arrowObject.AddComponent<GameFrame::MovementToPoin>(sweep);
    // The controller comes last because its arguments are read from the sectors, conditions and
    // mover made above; audioManager has been there since the constructor.
    miniGame =
        &root.AddComponent<MG::Arrow::MGArrowGameController>({.audioDataManager = audioManager,
                                                              .canvasGroup = &group,
                                                              .arrowController = &mover,
                                                              .sectorControllers = sectors,
                                                              .conditions = conditions});
    return root;
}

// The template's builder reaches BuildMiniGame, which sets miniGame; the return below relies on
// Instantiate having run that builder already.
MG::Arrow::MGArrowGameController& LevelEndFixture::BuildMiniGameOnly() {
    scene().Instantiate(
        engine::MakeTemplate("Canvas", [this](engine::Scene& s) -> engine::GameObject& {
            engine::GameObject& canvas = s.CreateObject("Canvas");
            canvas.AddComponent<engine::ui::RectTransform>();
            canvas.AddComponent<engine::ui::Canvas>();
            BuildMiniGame(s, canvas);
            return canvas;
        }));
    return *miniGame;
}

// Builds the end page under the given pages object and keeps pointers to the parts that tests look
// at. BuildGame must have set levelData and controller before the call, and pages must have a
// parent, because the advertising objects are hung there.
void LevelEndFixture::BuildEndPage(engine::Scene& s, engine::GameObject& pages) {
    engine::GameObject& pageObject = UiObject(s, "EndPage", pages);
    engine::GameObject& view = UiObject(s, "View", pageObject);
    winPanel = &UiObject(s, "WinPanel", view);
    losePanel = &UiObject(s, "LosePanel", view);
    claimWin = &AddButton(s, "ClaimWin", *winPanel);
    claimLose = &AddButton(s, "ClaimLose", *losePanel);
    amountWin = &AddText(s, "AmountWin", claimWin->gameObject());
    amountLose = &AddText(s, "AmountLose", claimLose->gameObject());
    continueButton = &AddButton(s, "ContinueButton", view);
    counterText = &AddText(s, "Counter", view);
    // This counter belongs to the page and gets neither the score nor a flying event, unlike
    // coinCounter in BuildGame, which gets both.
    auto& counter = counterText->gameObject().AddComponent<GameFrame::RewardFlyingCounterUpdater>(
        {.isGlobal = false, .rewardTextCounter = counterText});
    BuildMiniGame(s, view);

    engine::GameObject& progressObject = UiObject(s, "Progress", *winPanel);
    progressBar = &progressObject.AddComponent<engine::ui::Slider>();
    progressText = &AddText(s, "Percent", progressObject);
    rewardModel = &UiObject(s, "Model", progressObject);
    // The same object serves as body transform and reward body, and no lid or glow is given. Tests
    // of the opening itself build their own holder with those parts.
    auto& holder = progressObject.AddComponent<RewardHolder>(
        {.bodyTransform = rewardModel, .rewardBody = rewardModel});
    progress = &progressObject.AddComponent<RewardHolderUI>({.levelManagerData = levelData,
                                                             .rewardHolder = &holder,
                                                             .rewardData = rewardData,
                                                             .sliderReward = progressBar,
                                                             .textRewardOpen = progressText});

    // Beside the pages, not among them: the break is not a page of the switcher.
    adv = &BuildAdvertising(s, *pages.Parent());
    // The member pointers are read at this moment, so the panels, buttons, texts, mini-game,
    // progress and advertising must all have been built above. A part built later would reach the
    // page as null.
    page = &pageObject.AddComponent<EndGamePageUI>({.page = {{view}},
                                                    .playerData = score,
                                                    .levelManagerData = levelData,
                                                    .levelChangedEvent = levelChanged,
                                                    .gameController = controller,
                                                    .levelText = &AddText(s, "LevelText", view),
                                                    .rewardFlyingCounterUpdater = &counter,
                                                    .buttonLoadLevel = continueButton,
                                                    .buttonClaimRewardLose = claimLose,
                                                    .buttonClaimRewardWin = claimWin,
                                                    .textClaimRewardWin = amountWin,
                                                    .textClaimRewardLose = amountLose,
                                                    .winPanel = winPanel,
                                                    .losePanel = losePanel,
                                                    .audioDataManager = audioManager,
                                                    .advController = adv,
                                                    .miniGameArrowController = miniGame,
                                                    .rewardFlyingAnimationData = flyingData,
                                                    .rewardFlyingEvent = rewardFlying,
                                                    .rewardHolderUI = progress});
}

// The RewardBreak component sits on its own object beside the view it is given, not on the view,
// so the view can be switched off without switching off the component's object.
GameFrame::AdvController& LevelEndFixture::BuildAdvertising(engine::Scene& s,
                                                            engine::GameObject& parent) {
    engine::GameObject& breakView = UiObject(s, "BreakView", parent);
    breakView.AddComponent<engine::ui::Image>();
    closeBreak = &AddButton(s, "CloseBreak", breakView);
    rewardBreak = &UiObject(s, "Break", parent)
                       .AddComponent<GameFrame::RewardBreak>(
                           {.view = &breakView,
                            .countdownText = &AddText(s, "Countdown", breakView),
                            .closeButton = closeBreak,
                            .durationSeconds = kBreakSeconds});
    return s.CreateObject("Adv", &parent)
        .AddComponent<GameFrame::AdvController>({.rewardBreak = rewardBreak});
}

// The builder runs later than this function, so it keeps its own copies of name and index. It also
// keeps a pointer to the fixture, from which it takes the shared events when the level is built.
// The reward follows the index: 100 + 20 * 0 = 100 for the first level and 100 + 20 * 1 = 120 for
// the second.
engine::TemplatePtr LevelEndFixture::MakeLevel(int index) {
    const std::string name = "Level" + std::to_string(index);
    return engine::MakeTemplate(name, [this, name, index](engine::Scene& s) -> engine::GameObject& {
        engine::GameObject& root = s.CreateObject(name);
        // These are the same event objects that the fixture holds, so FinishLevel raises on the
        // very channel this level was given.
        root.AddComponent<GameFrame::LevelController>(
            {startGame, gameFinished,
             std::make_shared<GameFrame::LevelData>(GameFrame::LevelData{100 + 20 * index})});
        return root;
    });
}

// Creates the level data, builds the tree, then shows the main page and runs one frame. Inside the
// tree the level manager and the switcher come first, since the game controller takes both by
// reference, and the end page comes after the controller it points to.
void LevelEndFixture::BuildGame() {
    levelData = std::make_shared<GameFrame::LevelManagerData>(
        std::vector<engine::TemplatePtr>{MakeLevel(0), MakeLevel(1)});
    scene().Instantiate(
        engine::MakeTemplate("Game", [this](engine::Scene& s) -> engine::GameObject& {
            engine::GameObject& root = s.CreateObject("Game");
            root.AddComponent<engine::ui::RectTransform>();
            root.AddComponent<engine::ui::Canvas>();
            levelManager = &s.CreateObject("Levels", &root)
                                .AddComponent<GameFrame::LevelManager>({levelData, levelChanged});
            engine::GameObject& controllerObject = s.CreateObject("Controller", &root);
            engine::GameObject& pages = UiObject(s, "Pages", root);
            switcher = &pages.AddComponent<frame_tests::RecordingSwitcher>();
            // The type of EndGamePageUI tells the controller which page belongs to the end of a
            // level, so a page of that type has to be among the switcher's pages.
            controller = &controllerObject.AddComponent<GameFrame::GameController>(
                {gameFinished, *levelManager, *switcher, &typeid(EndGamePageUI), score});
            UiObject(s, "MainPage", pages).AddComponent<GameFrame::MainPageUI>();
            BuildEndPage(s, pages);
            // The game's coin counter: it credits the coins a flight announces.
            engine::ui::Text& coins = AddText(s, "Coins", root);
            coinCounter = &coins.gameObject().AddComponent<GameFrame::RewardFlyingCounterUpdater>(
                {.playerData = score,
                 .rewardFlyingEvents = {rewardFlying},
                 .rewardTextCounter = &coins});
            return root;
        }));
    // The switcher is initialized after the whole tree exists, when both pages are in place, and
    // before the first switch.
    switcher->Initialize({});
    switcher->SwitchPageOn<GameFrame::MainPageUI>({});
    StepFrames(1);
    // The result is dropped on purpose: the call empties the record, so sounds from the build and
    // the first frame are not counted by a test.
    TakeTicks();
}

// The frame has to run after the move, because the position is only noticed when the check routine
// gets its turn. An x of 50, for example, lies in sector 3, which spans 40 to 119.
void LevelEndFixture::PutArrow(float x) {
    arrow->SetAnchoredPosition({x, 0.0f});
    StepFrames(1);
}

// Taking the operations removes all of them from the record, not only the ticks. A test that also
// wants other sounds from the same stretch must read the record itself instead of calling this
// first.
int LevelEndFixture::TakeTicks() {
    int ticks = 0;
    for (const std::string& operation : audioManager->TakePlayedOperations()) {
        ticks += operation == "PlayMinigameArrowChangeCondition" ? 1 : 0;
    }
    return ticks;
}

// The index is not checked and must be 0 to 4, with the mini-game already built. It follows the
// order of creation, not the place on the bar: the middle sector is 4.
bool LevelEndFixture::IsMarked(std::size_t sector) const {
    return sectors[sector]->GetToggle()->IsOn();
}

// The switcher may have no active page, so the pointer is tested before its type name is asked
// for.
std::string LevelEndFixture::Page() const {
    const GameFrame::PageUI* current = switcher->CurrentActivePage();
    return current ? current->TypeName() : "";
}

}  // namespace level_end_tests
