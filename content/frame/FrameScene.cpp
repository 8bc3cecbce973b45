#include "content/frame/FrameScene.h"

#include <string>
#include <vector>

#include "content/frame/FrameAssets.h"
#include "content/frame/FrameWidgets.h"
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
constexpr float kKnobTravel = 45.0f;
const Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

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

/// A page object under the switcher with one element object, its view, filling the screen.
template <class Page>
Page& BuildPage(Scene& scene, GameObject& pages, const std::string& name, GameObject*& view) {
    GameObject& object = widgets::Rect(scene, name, pages, Placement::Stretch());
    Page& page = object.AddComponent<Page>();
    view = &widgets::Rect(scene, name + "View", object, Placement::Stretch());
    page.uIElement.emplace_back(*view);
    return page;
}

void BuildMainPage(Scene& scene, GameObject& pages, const FrameAssets& assets) {
    const FrameData::Ui& ui = assets.Data().ui;
    GameObject* view = nullptr;
    auto& page = BuildPage<GameFrame::MainPageUI>(scene, pages, "MainPage", view);
    page.SetLevelManagerData(assets.levelManagerData);
    // In the top bar between the coin counter and the settings button, where nothing of the
    // arena shows under it.
    page.SetLevelText(&widgets::Text(scene, "LevelText", *view,
                                     Placement::At({0.5f, 1.0f}, {0.0f, -40.0f}, {380.0f, 100.0f}),
                                     "", ui.captionFontSize));
    page.SetButtonSettings(
        &widgets::Button(scene, "SettingsButton", *view,
                         Placement::At({1.0f, 1.0f}, {-40.0f, -40.0f}, {240.0f, 100.0f}),
                         "Settings", ui.labelFontSize));
}

/// The switch's look: an animation flag that a knob and the track's colour follow.
engine::Animator& BuildSwitchLook(Scene& scene, engine::ui::Image& track, const std::string& flag) {
    GameObject& object = track.gameObject();
    auto& animator = object.AddComponent<engine::Animator>();
    animator.AddState("Idle", 0.0f, false);
    engine::ui::Image& knob = widgets::Image(
        scene, "Knob", object, Placement::At({0.5f, 0.5f}, {kKnobTravel, 0}, {80, 80}), kWhite);
    knob.SetRaycastTarget(false);
    auto& view = object.AddComponent<GameFrame::SwitchStateView>();
    view.SetAnimator(&animator);
    view.SetFlag(flag);
    view.SetTrack(&track);
    view.SetKnob(&knob.rectTransform());
    view.SetKnobTravel(kKnobTravel);
    view.SetColors(kSwitchOnColor, kSwitchOffColor);
    return animator;
}

/// One row of the settings panel: a label and a switch that saves itself under its key.
GameFrame::SwitchButton& BuildSwitchRow(Scene& scene, GameObject& panel, const std::string& name,
                                        const std::string& label, const std::string& saveKey,
                                        float y, float fontSize) {
    widgets::Text(scene, name + "Label", panel,
                  Placement::At({0.5f, 1.0f}, {-140.0f, y}, {420.0f, 100.0f}), label, fontSize);
    engine::ui::Image& track =
        widgets::Image(scene, name + "Switch", panel,
                       Placement::At({0.5f, 1.0f}, {220.0f, y}, {180.0f, 90.0f}), kSwitchOnColor);
    auto& button = track.gameObject().AddComponent<GameFrame::SwitchButton>();
    button.SetAnimator(&BuildSwitchLook(scene, track, button.IsOnKey()));
    auto& saver = track.gameObject().AddComponent<GameFrame::SwitchSaver>();
    saver.SetSaveKey(saveKey);
    saver.SetSwitchButton(&button);
    return button;
}

void BuildSettingsPage(Scene& scene, GameObject& pages, const FrameAssets& assets) {
    const FrameData::Ui& ui = assets.Data().ui;
    GameObject* view = nullptr;
    auto& page = BuildPage<GameFrame::SettingsPageUI>(scene, pages, "SettingsPage", view);
    page.SetAudioDataManager(assets.audioDataManager);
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
    auto& vibration = BuildSwitchRow(scene, panel, "Vibration", "Vibration", ui.vibrationSaveKey,
                                     -580.0f, ui.labelFontSize);
    page.SetSwitchButtons(&music, &sfx, &vibration);
    page.SetButtonBack(&widgets::Button(scene, "BackButton", panel,
                                        Placement::At({0.5f, 0.0f}, {0, 90}, {360, 110}), "Back",
                                        ui.labelFontSize));
}

GameFrame::PageController& BuildPages(Scene& scene, GameObject& canvas, const FrameAssets& assets,
                                      GameFrame::GameController& game,
                                      GameFrame::AdvController& adv) {
    GameObject& pages = widgets::Rect(scene, "Pages", canvas, Placement::Stretch());
    auto& controller = pages.AddComponent<GameFrame::PageController>();
    BuildMainPage(scene, pages, assets);
    BuildSettingsPage(scene, pages, assets);
    BuildEndPage(scene, pages, assets, game, adv);
    return controller;
}

GameFrame::RewardFlyingCounterUpdater& BuildCoinCounter(Scene& scene, GameObject& canvas,
                                                        const FrameAssets& assets) {
    engine::ui::Text& text = widgets::Text(scene, "CoinCounter", canvas,
                                           Placement::At({0.0f, 1.0f}, {40.0f, -40.0f}, {360, 100}),
                                           "", assets.Data().ui.captionFontSize);
    text.SetAlignment(engine::ui::TextAlignment::Left);
    auto& counter = text.gameObject().AddComponent<GameFrame::RewardFlyingCounterUpdater>();
    counter.SetPlayerData(assets.scoreData);
    counter.SetRewardFlyingEvents({assets.rewardFlyingEvent});
    counter.SetRewardTextCounter(&text);
    return counter;
}

/// A group of coin images flown together; a fresh copy for every raise.
engine::TemplatePtr MakeRewardFlyingSystem(const FrameData::Reward& reward) {
    return engine::MakeTemplate("RewardFlyingSystem", [reward](Scene& s) -> GameObject& {
        const FrameAssets& assets = FrameAssets::Of(s);
        GameObject& root = s.CreateObject("RewardFlyingSystem");
        root.AddComponent<engine::ui::RectTransform>();
        auto& flight = root.AddComponent<GameFrame::RewardFlyingSystem>();
        std::vector<GameFrame::RewardFlyingController*> controllers;
        for (int i = 0; i < reward.imageCount; ++i) {
            engine::ui::Image& image =
                widgets::Image(s, "Coin" + std::to_string(i), root,
                               Placement::At({0.5f, 0.5f}, {0, 0}, Vec2(reward.imageSize)), kWhite,
                               engine::ui::sprites::kCoin);
            image.SetRaycastTarget(false);
            auto& controller = image.gameObject().AddComponent<GameFrame::RewardFlyingController>();
            controller.SetAudioDataManager(assets.audioDataManager);
            controller.SetRewardFlyImage(&image);
            controllers.push_back(&controller);
        }
        flight.SetRewardControllers(controllers);
        return root;
    });
}

void BuildRewardFlying(Scene& scene, GameObject& canvas, const FrameAssets& assets,
                       GameObject& destination) {
    GameObject& object = widgets::Rect(scene, "RewardFlying", canvas, Placement::Stretch());
    auto& manager = object.AddComponent<GameFrame::RewardFlyingSystemManager>();
    manager.SetRewardFlyingEvents({assets.rewardFlyingEvent});
    manager.SetAnimationData(assets.rewardFlyingAnimationData);
    manager.SetDestination(destination.GetComponent<engine::ui::RectTransform>());
    manager.SetRewardFlyingSystemTemplate(MakeRewardFlyingSystem(assets.Data().reward));
}

void BuildStartOverlay(Scene& scene, GameObject& canvas, const FrameAssets& assets) {
    const FrameData::Ui& ui = assets.Data().ui;
    engine::ui::Image& shade =
        widgets::Image(scene, "FakeMainScreen", canvas, Placement::Stretch(), kShade);
    auto& group = shade.gameObject().AddComponent<engine::ui::CanvasGroup>();
    group.SetAlpha(ui.overlayOpacity);
    auto& overlay = shade.gameObject().AddComponent<GameFrame::UIFakeMainScreen>();
    overlay.SetLevelChangedEvent(assets.levelChangedEvent);
    overlay.SetStartGameEvent(assets.startGameEvent);
    overlay.SetCanvasGroup(&group);
    engine::ui::Text& caption = widgets::Text(scene, "TapText", shade.gameObject(),
                                              Placement::At({0.5f, 0.3f}, {0, 0}, {800, 120}),
                                              ui.overlayCaption, ui.captionFontSize);
    auto& blink = caption.gameObject().AddComponent<GameFrame::TextBlink>();
    blink.SetText(&caption);
    blink.SetFadeValue(ui.blinkFadeValue);
    blink.SetFadeDuration(ui.blinkFadeDuration);
}

GameFrame::GameController& BuildGameController(Scene& scene, const FrameAssets& assets) {
    // The game's root: the level copies hang below it.
    GameObject& object = scene.CreateObject("Game");
    auto& levels = object.AddComponent<GameFrame::LevelManager>();
    levels.SetLevelManagerData(assets.levelManagerData);
    levels.SetLevelChangedEvent(assets.levelChangedEvent);
    auto& controller = object.AddComponent<GameFrame::GameController>();
    controller.gameIsFinishedEvent = assets.gameIsFinishedEvent;
    controller.SetLevelManager(&levels);
    controller.SetPlayerData(assets.scoreData);
    return controller;
}

void BuildMusic(Scene& scene, const FrameAssets& assets) {
    auto& music = scene.CreateObject("Music").AddComponent<GameFrame::BackgroundMusic>();
    music.SetAudioDataManager(assets.audioDataManager);
    music.SetMusicName(assets.Data().sounds.music);
}

}  // namespace

void BuildFrameScene(Scene& scene) {
    FrameAssets& assets = FrameAssets::Of(scene);
    const engine::TemplatePtr frame =
        engine::MakeTemplate("Frame", [&assets](Scene& s) -> GameObject& {
            BuildMainCamera(s, assets.Data().camera);
            // Made before the pages, so that on the first frame the level is loaded (and its
            // index brought into range) before the main page shows it.
            GameFrame::GameController& controller = BuildGameController(s, assets);
            // The advertising facade, which the end page asks for rewarded advertisements.
            auto& adv = s.CreateObject("Ads").AddComponent<GameFrame::AdvController>();
            GameObject& canvas = BuildCanvas(s, assets.Data().ui);
            GameFrame::PageController& pages = BuildPages(s, canvas, assets, controller, adv);
            controller.SetPageUIController(&pages);
            auto& counter = BuildCoinCounter(s, canvas, assets);
            BuildRewardFlying(s, canvas, assets, counter.gameObject());
            BuildStartOverlay(s, canvas, assets);
            BuildMusic(s, assets);
            assets.gameController.Reset(&controller);
            assets.pageController.Reset(&pages);
            assets.coinCounter.Reset(&counter);
            return controller.gameObject();
        });
    scene.Instantiate(frame);
}

}  // namespace content
