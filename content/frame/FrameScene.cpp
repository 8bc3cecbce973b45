/*
 * Builds the start scene in code: camera, level manager, advertising, the canvas with its pages,
 * coin counter, flying coins and start overlay, and the music. BuildFrameScene runs the builders
 * inside one template and passes on what one makes to those that need it, which fixes their order:
 * the page switcher before the game controller, the controller before the pages, the counter
 * before the flying coins. What the parts share, such as the event channels, the score and the
 * sound manager, comes from FrameAssets, so parts that hold no reference to each other can still
 * work on the same data.
 */
#include "content/frame/FrameScene.h"

#include <string>
#include <vector>

#include "content/frame/FrameAssets.h"
#include "content/frame/FrameWidgets.h"
#include "content/level_end/AdvertisingBreak.h"
#include "content/level_end/EndPage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fx/Animator.h"
#include "engine/platform/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "frame/ads/AdvController.h"
#include "frame/levels/GameController.h"
#include "frame/levels/LevelManager.h"
#include "frame/pages/MainPageUI.h"
#include "frame/pages/PageController.h"
#include "frame/pages/ProgressNotSavedNotice.h"
#include "frame/pages/TextBlink.h"
#include "frame/pages/UIFakeMainScreen.h"
#include "frame/reward/RewardFlyingController.h"
#include "frame/reward/RewardFlyingCounterUpdater.h"
#include "frame/reward/RewardFlyingSystem.h"
#include "frame/reward/RewardFlyingSystemManager.h"
#include "frame/settings/SettingsPageUI.h"
#include "frame/settings/SwitchButton.h"
#include "frame/settings/SwitchSaver.h"
#include "frame/settings/SwitchStateView.h"
#include "frame/sound/BackgroundMusic.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vec2;
using engine::Vec4;

/// Above the level's interface: the pages and the overlay cover it.
constexpr int kFrameCanvasSortingOrder = 10;
const Vec4 kShade{0.05f, 0.07f, 0.12f, 0.85f};
const Vec4 kPanel{0.16f, 0.2f, 0.3f, 1.0f};
const Vec4 kSwitchOnColor{0.3f, 0.8f, 0.45f, 1.0f};
const Vec4 kSwitchOffColor{0.45f, 0.45f, 0.5f, 1.0f};
// Distance of the knob's centre from the track's centre. With a knob 80 wide on a track 180 wide
// its outer edge lies at 45 + 40 = 85 of 90, which leaves a rim of 5 units; a change of either
// size needs a new value here.
constexpr float kKnobTravel = 45.0f;
const Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The camera is both tagged and set as the main one, so the object's tag and the component agree.
void BuildMainCamera(Scene& scene, const FrameData::MainCamera& data) {
    GameObject& object = scene.CreateObject("Main Camera");
    object.SetTag(engine::Camera::kMainCameraTag);
    object.transform().SetPosition(data.position);
    object.transform().SetEulerAngles(data.eulerAngles);
    engine::Camera& camera = object.AddComponent<engine::Camera>();
    camera.SetMain(true);
    camera.SetFieldOfView(data.fieldOfView);
}

GameObject& BuildCanvas(Scene& scene, const FrameData::Ui& ui) {
    GameObject& object = scene.CreateObject("FrameCanvas");
    object.AddComponent<engine::ui::RectTransform>();
    engine::ui::Canvas& canvas = object.AddComponent<engine::ui::Canvas>();
    canvas.SetReferenceResolution(ui.referenceResolution);
    canvas.SetSortingOrder(kFrameCanvasSortingOrder);
    // Rows laid out across the reference width keep their room on every tall phone.
    canvas.SetKeepsReferenceWidth(true);
    return object;
}

/// A page object under the switcher; its one element object, the view, fills the screen.
struct PageFrame {
    // Carries the page component, which the page's builder adds last.
    GameObject* object = nullptr;
    // Parent of all the page shows, handed to the page as its uIElement.
    GameObject* view = nullptr;
};

// The view is a child of the page object and not the same object, so the page component stays
// apart from the element it is given.
PageFrame BuildPageFrame(Scene& scene, GameObject& pages, const std::string& name) {
    GameObject& object = widgets::Rect(scene, name, pages, Placement::Stretch());
    return {&object, &widgets::Rect(scene, name + "View", object, Placement::Stretch())};
}

void BuildMainPage(Scene& scene, GameObject& pages, const FrameAssets& assets) {
    const FrameData::Ui& ui = assets.Data().ui;
    const PageFrame frame = BuildPageFrame(scene, pages, "MainPage");
    GameFrame::MainPageUI::Authoring page;
    page.page.uIElement = {*frame.view};
    // The main page and the level manager are given the same object, so the label and the loaded
    // level go by one level index.
    page.levelManagerData = assets.levelManagerData;
    // In the top bar between the coin counter and the settings button, where nothing of the
    // arena shows under it.
    page.levelText = widgets::Text(scene, "LevelText", *frame.view,
                                   Placement::At({0.5f, 1.0f}, {0.0f, -40.0f}, {380.0f, 100.0f}),
                                   "", ui.captionFontSize);
    // The button hangs by its top right corner. On the default canvas, 1080 wide, it spans 800 to
    // 1040, clear of the level text, which ends at 540 + 190 = 730.
    page.buttonSettings =
        widgets::Button(scene, "SettingsButton", *frame.view,
                        Placement::At({1.0f, 1.0f}, {-40.0f, -40.0f}, {240.0f, 100.0f}), "Settings",
                        ui.labelFontSize);
    frame.object->AddComponent<GameFrame::MainPageUI>(page);
}

/// The switch's look: an animation flag that a knob and the track's colour follow.
engine::Animator& BuildSwitchLook(Scene& scene, engine::ui::Image& track, const std::string& flag) {
    // The track's object also gets the switch button in BuildSwitchRow, so the look, the press and
    // the saving all sit on one object, with the knob as its child.
    GameObject& object = track.gameObject();
    auto& animator = object.AddComponent<engine::Animator>();
    animator.AddState("Idle", 0.0f, false);
    engine::ui::Image& knob = widgets::Image(
        scene, "Knob", object, Placement::At({0.5f, 0.5f}, {kKnobTravel, 0}, {80, 80}), kWhite);
    // The knob lies over the track and must let presses through to it, as the button is on the
    // track.
    knob.SetRaycastTarget(false);
    GameFrame::SwitchStateView::Authoring view;
    view.animator = animator;
    // BuildSwitchRow passes the key of SwitchButton here and gives the button the same animator,
    // so both sides mean the same flag. With another name the knob would not follow the switch.
    view.flag = flag;
    view.track = track;
    view.knob = knob.rectTransform();
    view.knobTravel = kKnobTravel;
    view.onColor = kSwitchOnColor;
    view.offColor = kSwitchOffColor;
    object.AddComponent<GameFrame::SwitchStateView>(view);
    return animator;
}

/// One row of the settings panel: a label and a switch that saves itself under its key.
GameFrame::SwitchButton& BuildSwitchRow(Scene& scene, GameObject& panel, const std::string& name,
                                        const std::string& label, const std::string& saveKey,
                                        float y, float fontSize) {
    // y is the top edge of the row, counted from the top of the panel. Across, the label spans
    // -350 to 70 and the switch 130 to 310 from the panel's centre, inside its half width of 430.
    widgets::Text(scene, name + "Label", panel,
                  Placement::At({0.5f, 1.0f}, {-140.0f, y}, {420.0f, 100.0f}), label, fontSize);
    engine::ui::Image& track =
        widgets::Image(scene, name + "Switch", panel,
                       Placement::At({0.5f, 1.0f}, {220.0f, y}, {180.0f, 90.0f}), kSwitchOnColor);
    // The order is fixed by the references: the button takes the animator, and the saver takes the
    // button.
    engine::Animator& look = BuildSwitchLook(scene, track, GameFrame::SwitchButton::kIsOnKey);
    auto& button = track.gameObject().AddComponent<GameFrame::SwitchButton>({look});
    track.gameObject().AddComponent<GameFrame::SwitchSaver>({saveKey, button});
    return button;
}

void BuildSettingsPage(Scene& scene, GameObject& pages, const FrameAssets& assets) {
    const FrameData::Ui& ui = assets.Data().ui;
    const PageFrame frame = BuildPageFrame(scene, pages, "SettingsPage");
    GameObject* view = frame.view;
    // The shade takes the presses meant for what lies under the open page.
    widgets::Image(scene, "Shade", *view, Placement::Stretch(), kShade);
    GameObject& panel = widgets::Image(scene, "Panel", *view,
                                       Placement::At({0.5f, 0.5f}, {0, 0}, {860, 1000}), kPanel)
                            .gameObject();
    widgets::Text(scene, "Title", panel, Placement::At({0.5f, 1.0f}, {0, -90}, {700, 110}),
                  "Settings", ui.captionFontSize);
    auto& music =
        BuildSwitchRow(scene, panel, "Music", "Music", ui.musicSaveKey, -260.0f, ui.labelFontSize);
    auto& sfx =
        BuildSwitchRow(scene, panel, "Sfx", "Sounds", ui.sfxSaveKey, -420.0f, ui.labelFontSize);
    // Rows are 160 apart and 100 high, so this one ends at -680, while the back button starts at
    // -800. A fourth row at -740 would run into it, so the panel has to grow first.
    auto& vibration = BuildSwitchRow(scene, panel, "Vibration", "Vibration", ui.vibrationSaveKey,
                                     -580.0f, ui.labelFontSize);
    // The page takes references to the three switches and the back button, so it is filled in and
    // added once they all exist.
    GameFrame::SettingsPageUI::Authoring page;
    page.page.uIElement = {*view};
    page.audioDataManager = assets.audioDataManager;
    page.musicSwitchButton = music;
    page.sfxSwitchButton = sfx;
    page.vibrationSwitchButton = vibration;
    page.buttonBack =
        widgets::Button(scene, "BackButton", panel,
                        Placement::At({0.5f, 0.0f}, {0, 90}, {360, 110}), "Back", ui.labelFontSize);
    frame.object->AddComponent<GameFrame::SettingsPageUI>(page);
}

/// The pages under the switcher's object, which carries the switcher already.
void BuildPages(Scene& scene, GameObject& pages, const FrameAssets& assets,
                GameFrame::GameController& game, GameFrame::AdvController& adv) {
    BuildMainPage(scene, pages, assets);
    BuildSettingsPage(scene, pages, assets);
    // The end page is the one that needs the game controller and the advertising facade, which is
    // why both are made before any page.
    BuildEndPage(scene, pages, assets, game, adv);
}

GameFrame::RewardFlyingCounterUpdater& BuildCoinCounter(Scene& scene, GameObject& canvas,
                                                        const FrameAssets& assets) {
    // The text starts empty, and the updater gets the score and the reward channel to fill it
    // from. The text's object serves as the target of the flying coins too.
    engine::ui::Text& text = widgets::Text(scene, "CoinCounter", canvas,
                                           Placement::At({0.0f, 1.0f}, {40.0f, -40.0f}, {360, 100}),
                                           "", assets.Data().ui.captionFontSize);
    text.SetAlignment(engine::ui::TextAlignment::Left);
    return text.gameObject().AddComponent<GameFrame::RewardFlyingCounterUpdater>(
        {.playerData = assets.scoreData,
         .rewardFlyingEvents = {assets.rewardFlyingEvent},
         .rewardTextCounter = &text});
}

/// A group of coin images flown together; a fresh copy for every raise.
engine::TemplatePtr MakeRewardFlyingSystem(const FrameData::Reward& reward) {
    // The lambda runs again for each flight, after this function has returned, so it keeps its own
    // copy of the reward numbers and looks the assets up in the scene it is given.
    return engine::MakeTemplate("RewardFlyingSystem", [reward](Scene& s) -> GameObject& {
        const FrameAssets& assets = FrameAssets::Of(s);
        GameObject& root = s.CreateObject("RewardFlyingSystem");
        root.AddComponent<engine::ui::RectTransform>();
        std::vector<GameFrame::RewardFlyingController*> controllers;
        // The count was held to 1 to 50 when the data was read, so a group has at least one coin;
        // the default is 5.
        for (int i = 0; i < reward.imageCount; ++i) {
            engine::ui::Image& image =
                widgets::Image(s, "Coin" + std::to_string(i), root,
                               Placement::At({0.5f, 0.5f}, {0, 0}, Vec2(reward.imageSize)), kWhite,
                               engine::ui::sprites::kCoin);
            // Coins in flight cross the interface and must not take the presses meant for the
            // buttons under them.
            image.SetRaycastTarget(false);
            // The pointers own nothing: each controller belongs to its coin's object, and the list
            // just tells the system which coins form its group.
            controllers.push_back(
                &image.gameObject().AddComponent<GameFrame::RewardFlyingController>(
                    {.audioDataManager = assets.audioDataManager, .rewardFlyImage = &image}));
        }
        root.AddComponent<GameFrame::RewardFlyingSystem>({.rewardControllers = controllers});
        return root;
    });
}

void BuildRewardFlying(Scene& scene, GameObject& canvas, const FrameAssets& assets,
                       GameObject& destination) {
    // The manager listens on the same channel as the coin counter, so one raise reaches both. The
    // destination must carry a RectTransform, which the counter has from widgets::Rect.
    GameObject& object = widgets::Rect(scene, "RewardFlying", canvas, Placement::Stretch());
    object.AddComponent<GameFrame::RewardFlyingSystemManager>(
        {.rewardFlyingEvents = {assets.rewardFlyingEvent},
         .animationData = assets.rewardFlyingAnimationData,
         .destination = destination.GetComponent<engine::ui::RectTransform>(),
         .rewardFlyingSystemTemplate = MakeRewardFlyingSystem(assets.Data().reward)});
}

void BuildStartOverlay(Scene& scene, GameObject& canvas, const FrameAssets& assets) {
    const FrameData::Ui& ui = assets.Data().ui;
    engine::ui::Image& shade =
        widgets::Image(scene, "FakeMainScreen", canvas, Placement::Stretch(), kShade);
    // The group is on the shade and the caption is its child, so the group's opacity covers both,
    // while the blinking is given the caption alone.
    auto& group = shade.gameObject().AddComponent<engine::ui::CanvasGroup>();
    group.SetAlpha(ui.overlayOpacity);
    shade.gameObject().AddComponent<GameFrame::UIFakeMainScreen>(
        {assets.levelChangedEvent, assets.startGameEvent, group});
    engine::ui::Text& caption = widgets::Text(scene, "TapText", shade.gameObject(),
                                              Placement::At({0.5f, 0.3f}, {0, 0}, {800, 120}),
                                              ui.overlayCaption, ui.captionFontSize);
    caption.gameObject().AddComponent<GameFrame::TextBlink>(
        {caption, ui.blinkFadeValue, ui.blinkFadeDuration});
}

// The level manager and the page switcher must exist already. The end page does not: it is named
// by its class here, since BuildPages makes it later and needs this controller to do so.
GameFrame::GameController& AddGameController(GameObject& game, GameFrame::LevelManager& levels,
                                             GameFrame::PageController& pages,
                                             const FrameAssets& assets) {
    GameFrame::GameController::Authoring authoring;
    authoring.gameIsFinishedEvent = assets.gameIsFinishedEvent;
    authoring.levelManager = levels;
    authoring.pageUIController = pages;
    authoring.endPageClass = &EndPageClass();
    authoring.playerData = assets.scoreData;
    return game.AddComponent<GameFrame::GameController>(authoring);
}

// The track is given by name, which the sound manager can match with an entry of namedVolumes; the
// default for both is "music".
void BuildMusic(Scene& scene, const FrameAssets& assets) {
    scene.CreateObject("Music").AddComponent<GameFrame::BackgroundMusic>(
        {assets.audioDataManager, assets.Data().sounds.music});
}

}  // namespace

// levelManagerData has to be set in the assets before this call, because the level manager and the
// main page are handed it while they are built.
void BuildFrameScene(Scene& scene) {
    FrameAssets& assets = FrameAssets::Of(scene);
    const engine::TemplatePtr frame =
        engine::MakeTemplate("Frame", [&assets](Scene& s) -> GameObject& {
            BuildMainCamera(s, assets.Data().camera);
            // The game's root, where the level copies hang. Made before the pages, so that on
            // the first frame the level is loaded (and its index brought into range) before the
            // main page shows it: hooks run in the order the objects were made.
            GameObject& game = s.CreateObject("Game");
            // The level manager shares the Game object with the game controller, which is added
            // below once the page switcher exists.
            auto& levels = game.AddComponent<GameFrame::LevelManager>(
                {assets.levelManagerData, assets.levelChangedEvent});
            // The advertising facade, which the end page asks for rewarded advertisements.
            GameFrame::AdvController& adv = BuildAdvertising(s, assets);
            GameObject& canvas = BuildCanvas(s, assets.Data().ui);
            GameObject& pageRoot = widgets::Rect(s, "Pages", canvas, Placement::Stretch());
            // The switcher goes on the parent of the pages before there are any pages, as the game
            // controller needs it and the pages in turn need the controller.
            auto& pages = pageRoot.AddComponent<GameFrame::PageController>();
            GameFrame::GameController& controller = AddGameController(game, levels, pages, assets);
            BuildPages(s, pageRoot, assets, controller, adv);
            auto& counter = BuildCoinCounter(s, canvas, assets);
            // The counter's object is where the coins fly to, so it has to be made first.
            BuildRewardFlying(s, canvas, assets, counter.gameObject());
            BuildStartOverlay(s, canvas, assets);
            // The counter above spans 40 to 140 units from the top, so the notice, starting at
            // 140, sits right under the top bar. Its text is empty until the notice component sets
            // one.
            widgets::Text(s, "ProgressNotSaved", canvas,
                          Placement::At({0.5f, 1.0f}, {0, -140}, {900, 80}), "",
                          assets.Data().ui.captionFontSize)
                .gameObject()
                .AddComponent<GameFrame::ProgressNotSavedNotice>();
            BuildMusic(s, assets);
            // These references are empty up to this point, so the builders called above get the
            // controller, the switcher's object and the counter as arguments and cannot count on
            // finding them in the assets.
            assets.gameController.Reset(&controller);
            assets.pageController.Reset(&pages);
            assets.coinCounter.Reset(&counter);
            // The Game object stands for the whole copy. The camera, the canvas and the music are
            // made without a parent, so they do not hang under it.
            return controller.gameObject();
        });
    scene.Instantiate(frame);
}

}  // namespace content
