/*
 * Builds the objects of the fight phase in a scene: arena, closing zone, pickups, camera rig,
 * player, versus panel and joystick, plus the switch that leads from the board to the fight.
 * BuildFightPhase calls the helpers in dependency order, and each helper hands back the component
 * that later ones need: the zone and joystick go to the player, the camera goes to the player and
 * then to the framing. World objects hang under one phase object that is switched off at the end,
 * while the interface hangs under the canvas and has to hide its own parts. Components are wired
 * through Authoring structs holding plain pointers into the scene.
 */
#include "content/fight/FightPhase.h"

#include <cmath>
#include <string>
#include <vector>

#include "board/scene/MonstersContainer.h"
#include "content/board/BoardPhase.h"
#include "content/fight/FightAssets.h"
#include "content/fight/FightTemplates.h"
#include "content/fight/FightUnitsAssets.h"
#include "content/frame/FrameAssets.h"
#include "content/frame/FrameWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "fight/CameraControl/CameraFollow.h"
#include "fight/CameraControl/CameraOffsetControl.h"
#include "fight/CameraControl/FightFraming.h"
#include "fight/FightSystem.h"
#include "fight/Pickups/Coin.h"
#include "fight/Player/AnimatorController.h"
#include "fight/Player/PlayerController.h"
#include "fight/Player/PlayerMove.h"
#include "fight/Skin.h"
#include "fight/StartFightAnimation/FightPanel.h"
#include "fight/SwitchSystem/SwitchStates.h"
#include "fight/Zone/AreaPosition.h"
#include "fight/Zone/BattleRoyale.h"
#include "fight/Zone/CircleArea.h"
#include "fight/Zone/ZoneThreat.h"
#include "frame/events/GameIsFinishedEvent.h"
#include "units/LabelClearance.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using engine::render::MeshRenderer;
using engine::render::MeshShape;

const Vec4 kWhite{1, 1, 1, 1};
// The floor plane is drawn at height 0, so a disc at the same height would flicker against it. The
// small lift also makes the disc cover the floor inside the zone.
constexpr float kGroundHeight = 0.01f;  ///< The zone's disc over the floor. [world units]

// Lays the floor and the obstacles under the phase object. The navigation source, the collider and
// the drawn shape of each block are given the same size and centre, so what is seen, what stops a
// body and what paths avoid stay in agreement.
void BuildArena(Scene& scene, GameObject& phase, const FightData::Arena& arena) {
    const int floorLayer = engine::Layers::NameToLayer("Floor");
    // BuildZoneThreat finds this object by its name; after a rename here alone, the floor would no
    // longer be handed to the zone's threat.
    GameObject& floor = scene.CreateObject("ArenaFloor", &phase);
    floor.SetLayer(floorLayer);
    floor.AddComponent<engine::NavMeshSource>(engine::NavMeshSource::Kind::Walkable,
                                              arena.floorSize, Vec3(0, -arena.floorSize.y / 2, 0));
    // The box is lowered by half its thickness so that its top lies at height 0, level with the
    // drawn plane. A floor 1 unit thick has its centre at -0.5 and reaches from -1 to 0.
    floor.AddComponent<engine::BoxCollider>(arena.floorSize, Vec3(0, -arena.floorSize.y / 2, 0));
    floor.AddComponent<MeshRenderer>(MeshShape::Plane, arena.floorColor)
        .SetScale(Vec3(arena.floorSize.x, 1.0f, arena.floorSize.z));
    for (std::size_t i = 0; i < arena.obstacles.size(); ++i) {
        const FightData::Obstacle& rock = arena.obstacles[i];
        GameObject& block = scene.CreateObject("Obstacle" + std::to_string(i), &phase);
        block.SetLayer(floorLayer);
        block.transform().SetLocalPosition(rock.position);
        block.transform().SetLocalEulerAngles({0, rock.heading, 0});
        // The position in the data is the foot of the block, so the shapes are raised by half the
        // height: a block 3 units high gets its centre at 1.5 and stands on its foot. The heading
        // turns the object itself and so turns all three shapes together.
        const Vec3 centre(0, rock.size.y / 2, 0);
        block.AddComponent<engine::NavMeshSource>(engine::NavMeshSource::Kind::Obstacle, rock.size,
                                                  centre);
        block.AddComponent<engine::BoxCollider>(rock.size, centre);
        auto& shape = block.AddComponent<MeshRenderer>(MeshShape::Box, arena.obstacleColor);
        shape.SetOffset(centre);
        shape.SetScale(rock.size);
    }
}

// Builds the shrinking disc with its rim, a fixed circle at the start radius, and the component
// that runs the zone. The returned reference is needed later by the player, the threat display and
// the fight system.
FightSystem::BattleRoyale& BuildZone(Scene& scene, GameObject& phase, FightAssets& assets,
                                     const FightData::Zone& zone) {
    GameObject& object = scene.CreateObject("Zone", &phase);
    GameObject& visual = scene.CreateObject("ZoneArea", &object);
    visual.transform().SetLocalPosition({0, kGroundHeight, 0});
    // The disc is one unit across at scale 1, so the scale is the diameter: a start radius of 26
    // gives 52. The vertical scale stays 1, which keeps the rim's height free of the zone's
    // radius.
    visual.transform().SetLocalScale({2 * zone.startRadius, 1, 2 * zone.startRadius});
    visual.AddComponent<MeshRenderer>(MeshShape::Disc, zone.areaColor);
    // The rim on the visual's own unit circle, so it shrinks with the zone.
    auto& rim = visual.AddComponent<engine::LineRenderer>();
    rim.SetUseWorldSpace(false);
    rim.SetLoop(true);
    rim.SetWidth(zone.rimWidth);
    rim.SetColor(zone.rimColor);
    std::vector<Vec3> points;
    for (int i = 0; i < zone.rimSteps; ++i) {
        // The last point stops one step short of the full turn, since the loop setting joins it to
        // the first. With 96 steps the points are 3.75 degrees apart and end at 356.25. With zero
        // steps the loop body never runs, so nothing is divided by zero.
        const float angle =
            2.0f * engine::math::kPi * static_cast<float>(i) / static_cast<float>(zone.rimSteps);
        // The radius of 0.5 matches the edge of the unit disc: scaled by 52 it lands at 26, the
        // start radius. The rim's height adds to the disc's own lift, so 0.05 ends up 0.06 above
        // the zone object.
        points.emplace_back(0.5f * std::cos(angle), zone.rimHeight, 0.5f * std::sin(angle));
    }
    rim.SetPositions(std::move(points));

    // The line circle of the arena, drawn once at the start radius: nothing calls it later.
    GameObject& lineObject = scene.CreateObject("StartCircle", &object);
    auto& line = lineObject.AddComponent<engine::LineRenderer>();
    line.SetWidth(zone.rimWidth * 0.5f);
    // The start circle takes the rim's colour at half opacity and half its width, so it reads as a
    // faint mark beside the live rim.
    line.SetColor({zone.rimColor.x, zone.rimColor.y, zone.rimColor.z, 0.5f});
    auto& circle =
        lineObject.AddComponent<FightSystem::CircleArea>({&line, zone.rimHeight, zone.rimSteps});
    circle.DrawCircle(zone.startRadius);

    FightSystem::BattleRoyale::Authoring authoring;
    authoring.fightEvent = assets.FightCounter();
    authoring.circleArea = &circle;
    // The zone is given the visual, which carries both the disc and the rim, so one change of its
    // scale moves both edges together.
    authoring.circleAreaTransform = &visual;
    authoring.startRadius = zone.startRadius;
    authoring.speed = zone.speed;
    authoring.minRadius = zone.minRadius;
    auto& battleRoyale = object.AddComponent<FightSystem::BattleRoyale>(authoring);
    return battleRoyale;
}

// Lays one coin at each given place under a common parent. The places come from the level's stage,
// while the look, value and trigger size come from the shared coin data, so coins differ between
// levels only in where they lie.
void BuildCoins(Scene& scene, GameObject& phase, const FightData& data,
                const std::vector<Vec3>& places) {
    const FrameAssets& frame = FrameAssets::Of(scene);
    GameObject& coins = scene.CreateObject("Coins", &phase);
    const FightData::Pickup& coin = data.coin;
    for (std::size_t i = 0; i < places.size(); ++i) {
        GameObject& object = scene.CreateObject("Coin" + std::to_string(i), &coins);
        // The lift follows the coin's size so that larger coins stay clear of the floor: size 0.8
        // raises the centre by 0.64. The trigger sits at that same centre, and with radius 0.8 it
        // still reaches below the floor.
        object.transform().SetLocalPosition(places[i] + Vec3(0, coin.size * 0.8f, 0));
        auto& trigger = object.AddComponent<engine::SphereCollider>(coin.radius);
        trigger.SetIsTrigger(true);
        // The visual is a child of its own, apart from the trigger and the particles, so scaling
        // it leaves the pickup radius and the particle object as they are.
        GameObject& visual = scene.CreateObject("Visual", &object);
        auto& disc = visual.AddComponent<MeshRenderer>(MeshShape::Cylinder, coin.color);
        // A quarter turn about the X axis stands the flat cylinder on its edge, so its round face
        // looks sideways and not up.
        disc.SetRotation(engine::math::FromEuler({90, 0, 0}));
        disc.SetScale({coin.size, 0.15f, coin.size});
        FightSystem::Coin::Authoring authoring;
        authoring.pickup.audioDataManager = frame.audioDataManager;
        authoring.pickup.collider = &trigger;
        authoring.pickup.visual = &visual;
        authoring.pickup.scaleTime = coin.scaleTime;
        authoring.pickup.value = coin.value;
        authoring.particle =
            &scene.CreateObject("Particle", &object).AddComponent<engine::ParticleSystem>();
        authoring.rewardFlyingEvent = frame.rewardFlyingEvent;
        object.AddComponent<FightSystem::Coin>(authoring);
    }
}

/// The hearts a level lays out from the start, copies of the one a beaten enemy leaves.
void BuildHearts(Scene& scene, GameObject& phase, FightAssets& assets,
                 const std::vector<Vec3>& places) {
    // Leaving before the parent is created means a level without hearts, or a missing template,
    // adds no empty object to the phase.
    if (places.empty() || !assets.HeartTemplate()) {
        return;
    }
    GameObject& hearts = scene.CreateObject("Hearts", &phase);
    for (const Vec3& place : places) {
        scene.Instantiate(assets.HeartTemplate(), place + Vec3(0, 1, 0), engine::Quat(1, 0, 0, 0),
                          &hearts);
    }
}

/// The offset object (the camera's parent, with no rotation) and the fight camera.
FightSystem::CameraControl::CameraFollow& BuildCameraRig(Scene& scene, GameObject& phase,
                                                         const FightData::Camera& data) {
    // Three nested objects let separate movements add up without overwriting one another: the
    // outer one takes the view shift, the middle one the pull-back and the inner one the follow.
    // BuildFraming reaches the middle one as the camera's parent, so an object put between them
    // would receive the framing instead.
    GameObject& rig = scene.CreateObject("CameraOffset", &phase);
    GameObject& pullBack = scene.CreateObject("CameraPullBack", &rig);
    GameObject& object = scene.CreateObject("FightCamera", &pullBack);
    // The pose is set in world space, after the object has been given its parents, so the data
    // describes where the camera really stands and not an offset within the rig.
    object.transform().SetPosition(data.position);
    object.transform().SetEulerAngles(data.eulerAngles);
    auto& camera = object.AddComponent<engine::Camera>();
    camera.SetMain(true);
    camera.SetFieldOfView(data.fieldOfView);
    // The two point at each other, so they are wired after both are added; the level template
    // builds this, so neither wakes before its authoring.
    auto& offset = rig.AddComponent<FightSystem::CameraControl::CameraOffsetControl>();
    auto& follow = object.AddComponent<FightSystem::CameraControl::CameraFollow>();
    offset.Configure({&follow, data.moveOffsetTime});
    follow.Configure({&offset, data.followSpeed, data.startOffsetValue});
    return follow;
}

/// The pull-back between the view shift and the camera frames the player's fights.
void BuildFraming(FightSystem::CameraControl::CameraFollow& follow,
                  FightSystem::Characters::Character& player, const FightData::Camera& data) {
    // The framing is built apart from the rig because the two depend on the player in opposite
    // ways: the player needs the camera when it is built, and the framing needs the finished
    // player.
    FightSystem::CameraControl::FightFraming::Authoring authoring;
    authoring.camera = follow.gameObject().GetComponent<engine::Camera>();
    authoring.playerCharacter = &player;
    authoring.safeTop = data.safeTop;
    authoring.safeBottom = data.safeBottom;
    authoring.safeSide = data.safeSide;
    authoring.maxPullBack = data.maxPullBack;
    authoring.returnSpeed = data.returnSpeed;
    follow.transform().Parent()->AddComponent<FightSystem::CameraControl::FightFraming>(authoring);
    // Floating labels keep out of the same rows the fight is framed inside.
    follow.scene().Service<FightSystem::Monsters::LabelClearance>().SetRows(data.safeTop,
                                                                            data.safeBottom);
}

/// The zone's threat shown: the ground outside tinted, the rim pulsing, a warning near it.
void BuildZoneThreat(Scene& scene, GameObject& phase, GameObject& interface,
                     FightSystem::BattleRoyale& zone, GameObject& player, float fontSize) {
    constexpr engine::Vec4 kWarningColor{1.0f, 0.35f, 0.25f, 1.0f};
    // The label hangs from the top centre of the interface with its pivot in the middle. At 250
    // below the edge and 100 high it covers the band from 200 to 300 below the top.
    Placement placement = Placement::At({0.5f, 1.0f}, {0.0f, -250.0f}, {900.0f, 100.0f});
    placement.pivot = {0.5f, 0.5f};
    engine::ui::Text& warning =
        widgets::Text(scene, "ZoneWarning", interface, placement, "The zone closes in!", fontSize);
    warning.SetColor(kWarningColor);
    // The label takes no pointer input, so a touch on it can reach whatever lies beneath.
    warning.SetRaycastTarget(false);
    // Hidden until the zone's threat shows it: the interface is built on the board already,
    // and the zone's object wakes only when the fight begins.
    warning.gameObject().SetActive(false);
    FightSystem::ZoneThreat::Authoring authoring;
    authoring.zone = &zone;
    authoring.player = &player;
    if (GameObject* floor = phase.transform().Find("ArenaFloor")) {
        // The whole floor is handed over as the ground outside. The zone's disc lies just above it
        // and hides the part within, so a tint on the floor shows only beyond the rim. If the
        // floor is not found, the field keeps its default.
        authoring.outside = floor->GetComponent<MeshRenderer>();
    }
    if (GameObject* area = zone.transform().Find("ZoneArea")) {
        authoring.rim = area->GetComponent<engine::LineRenderer>();
    }
    authoring.warning = &warning.gameObject();
    zone.gameObject().AddComponent<FightSystem::ZoneThreat>(authoring);
}

// Builds the joystick at the bottom centre of the interface. The base carries the component and
// receives the touches; the handle is its child, so it moves with the base and is placed relative
// to the base's centre.
engine::ui::Joystick& BuildJoystick(Scene& scene, GameObject& interface,
                                    const FightData::Panels& panels) {
    engine::ui::Image& base =
        widgets::Image(scene, "Joystick", interface,
                       Placement::At({0.5f, 0.0f}, panels.joystickPosition, panels.joystickSize),
                       kWhite, engine::ui::sprites::kJoystickBase);
    engine::ui::Image& handle =
        widgets::Image(scene, "Handle", base.gameObject(),
                       Placement::At({0.5f, 0.5f}, {0, 0}, panels.joystickSize * 0.45f), kWhite,
                       engine::ui::sprites::kJoystickHandle);
    // The handle covers the middle of the base, 162 units wide on a base of 360. It must not catch
    // touches itself, because the joystick component sits on the base.
    handle.SetRaycastTarget(false);
    auto& joystick = base.gameObject().AddComponent<engine::ui::Joystick>();
    joystick.SetHandle(&handle.rectTransform());
    // Hidden until the player's character takes the field.
    base.gameObject().SetActive(false);
    return joystick;
}

/// A billet hangs from the panel's row by its inner edge, so at its hidden place it lies wholly
/// beyond the screen's side and at its shown place it stops short of the versus image.
FightSystem::StartFightAnimation::CharacterPanel BuildBillet(Scene& scene, GameObject& panel,
                                                             const char* name, float x,
                                                             const Vec4& color,
                                                             const FightData::Panels& data) {
    Placement placement =
        Placement::At({0.5f, data.billetAnchorY}, {x, data.billetY}, data.billetSize);
    // The sign of x picks the side. A negative x pins the right edge of the billet and any other x
    // the left edge, so the billet grows away from the centre: 420 wide at x = -100, it spans -520
    // to -100.
    placement.pivot = {x < 0 ? 1.0f : 0.0f, 0.5f};
    engine::ui::Image& back = widgets::Image(scene, name, panel, placement, color);
    back.SetRaycastTarget(false);
    GameObject& billet = back.gameObject();
    const float width = data.billetSize.x;
    engine::ui::Image& avatar = widgets::Image(
        scene, "Avatar", billet, Placement::At({0.5f, 1.0f}, {0, -20}, {140, 140}), kWhite);
    avatar.SetRaycastTarget(false);
    // Adds one row of icon and number, with y measured from the billet's bottom edge. The
    // horizontal places follow the billet's width: at 420 the icon is placed 105 left of the
    // middle and the text 50.4 right of it, in a box 252 wide.
    auto number = [&](const char* label, float y, const char* icon) {
        widgets::Image(scene, std::string(label) + "Icon", billet,
                       Placement::At({0.5f, 0.0f}, {-width * 0.25f, y}, {56, 56}), kWhite, icon)
            .SetRaycastTarget(false);
        engine::ui::Text& text =
            widgets::Text(scene, label, billet,
                          Placement::At({0.5f, 0.0f}, {width * 0.12f, y}, {width * 0.6f, 70}), "0",
                          data.fontSize);
        // A large health or strength value shrinks to stay within its box and does not run over
        // the icon or the billet's edge.
        text.SetShrinksToFit(true);
        return &text;
    };
    // The result holds pointers to objects that belong to the scene, so they stay usable only
    // while the panel exists.
    FightSystem::StartFightAnimation::CharacterPanel made;
    made.rectTransform = &back.rectTransform();
    made.avatar = &avatar;
    made.healthText = number("HealthText", 100, engine::ui::sprites::kHeart);
    made.strongText = number("StrongText", 25, engine::ui::sprites::kSword);
    return made;
}

// Builds the panel that presents the two fighters, stretched over the whole interface. Both
// billets start at their hidden places, and the panel component receives them together with the
// times for moving and fading.
void BuildVersusPanel(Scene& scene, GameObject& interface, const FightData::Panels& data,
                      std::shared_ptr<FightSystem::FightEvent> fightEvent) {
    const FrameAssets& frame = FrameAssets::Of(scene);
    GameObject& panel = widgets::Rect(scene, "VersusPanel", interface, Placement::Stretch());
    FightSystem::StartFightAnimation::FightPanel::Authoring authoring;
    using Panel = FightSystem::StartFightAnimation::FightPanel;
    // The hidden x does two jobs in BuildBillet: it is the starting place, and its sign decides
    // which edge is pinned. Changing the sign of that constant would also flip the billet's pivot.
    authoring.playerbillet = BuildBillet(scene, panel, "PlayerBillet", Panel::kPlayerHiddenX,
                                         data.playerBilletColor, data);
    authoring.enemyBillet =
        BuildBillet(scene, panel, "EnemyBillet", Panel::kEnemyHiddenX, data.enemyBilletColor, data);
    // Centred on the billets' row, between their inner edges.
    Placement placement = Placement::At({0.5f, data.billetAnchorY}, {0, data.billetY}, {200, 200});
    placement.pivot = {0.5f, 0.5f};
    // The image starts with zero opacity, so the panel can stay active without showing it before
    // the fade.
    engine::ui::Image& versus = widgets::Image(scene, "Versus", panel, placement, {1, 1, 1, 0},
                                               engine::ui::sprites::kVersus);
    versus.SetRaycastTarget(false);
    authoring.audioDataManager = frame.audioDataManager;
    authoring.fightEvent = std::move(fightEvent);
    authoring.versusImage = &versus;
    authoring.moveTime = data.moveTime;
    authoring.fadeTime = data.fadeTime;
    panel.AddComponent<Panel>(authoring);
}

// Assembles the player on one root object whose origin is at the feet. The controller is added
// first, because the fighter parts and both panels take a reference to it, and it is configured
// last, once the skin, the animation and the cry particle exist.
FightSystem::Player::PlayerController& BuildPlayer(
    Scene& scene, GameObject& phase, FightAssets& assets, FightSystem::BattleRoyale& zone,
    engine::ui::Joystick& joystick, FightSystem::CameraControl::CameraFollow& camera) {
    const FightData& data = assets.Data();
    GameObject& root = scene.CreateObject("Player", &phase);
    root.SetTag("Player");
    root.transform().SetLocalPosition(data.player.position);
    auto& player = root.AddComponent<FightSystem::Player::PlayerController>();
    const Vec3 body = data.character.bodySize;
    // The collider is raised by half its height to stand on the root's origin: a body 1.8 high has
    // its centre at 0.9.
    root.AddComponent<engine::BoxCollider>(body, Vec3(0, body.y / 2, 0));
    auto& rigidbody = root.AddComponent<engine::Rigidbody>();
    const fight_templates::FighterParts parts = fight_templates::BuildFighterParts(
        scene, root, player, data, FightUnitsAssets::Of(scene).LightningTemplate(),
        data.player.skin.color);
    GameObject& skin = fight_templates::BuildSkin(scene, root, "Skin", data.player.skin);
    // The enlargement is applied to the skin and not to the root, so the player looks 15 percent
    // bigger while the collider keeps the size from the data.
    skin.transform().SetLocalScale(Vec3(1.15f));
    root.AddComponent<FightSystem::Player::PlayerMove>(
        {data.player.speed, data.player.rotationSpeed, &joystick, &rigidbody});
    root.AddComponent<FightSystem::AreaPosition>({&zone});
    fight_templates::BuildStatsPanel(scene, root, player, data);
    fight_templates::BuildHealthPanel(scene, root, player, data);

    FightSystem::Player::PlayerController::Authoring authoring;
    authoring.character.fightEvent = assets.FightCounter();
    authoring.character.skin = skin.GetComponent<FightSystem::Skin>();
    authoring.character.cryParticle = parts.cry;
    // These two timings come from the fight units' data and not from FightData, so editing the
    // fight data does not change them.
    const FightUnitsData::Character& timing = FightUnitsAssets::Of(scene).Data().character;
    authoring.character.rotateToPointTime = timing.rotateToPointTime;
    authoring.character.fightPpreparingTime = timing.fightPpreparingTime;
    authoring.gameIsFinishedEvent = FrameAssets::Of(scene).gameIsFinishedEvent;
    authoring.joystick = &joystick;
    authoring.playerAnimationController = parts.animation;
    authoring.cameraFollow = &camera;
    authoring.rigidbody = &rigidbody;
    player.Configure(authoring);
    return player;
}

}  // namespace

// Builds the interface first, then the world objects, then the fight system's wiring, and last the
// switch from the board. The order matters: the joystick, zone and camera must exist before the
// player, and the player before the framing, the threat display and the fight system's authoring.
void BuildFightPhase(Scene& scene, GameObject& root, GameObject& canvas, int levelIndex,
                     const BoardPhaseObjects& board) {
    FightAssets& assets = FightAssets::Of(scene);
    const FightData& data = assets.Data();
    const FrameAssets& frame = FrameAssets::Of(scene);

    // The interface hangs under the canvas and not under the phase, so switching the phase off
    // does not hide it. That is why the joystick and the zone warning are switched off one by one.
    GameObject& interface = widgets::Rect(scene, "FightInterface", canvas, Placement::Stretch());
    engine::ui::Joystick& joystick = BuildJoystick(scene, interface, data.panels);
    BuildVersusPanel(scene, interface, data.panels, assets.FightCounter());

    GameObject& phase = scene.CreateObject("FightPhase", &root);
    // The fight system is added to the still empty phase object but configured only near the end,
    // since its authoring points to the zone, the player and the camera built in between.
    auto& driver = phase.AddComponent<FightSystem::FightSystem>();
    // Arena, zone, coins, hearts and camera come from the level's stage; the player, panels and
    // driver values are shared by all levels. An index beyond the list gets the last level's
    // stage.
    const FightData::Stage& stage = data.LevelAt(levelIndex).stage;
    BuildArena(scene, phase, stage.arena);
    FightSystem::BattleRoyale& zone = BuildZone(scene, phase, assets, stage.zone);
    BuildCoins(scene, phase, data, stage.coins);
    BuildHearts(scene, phase, assets, stage.hearts);
    FightSystem::CameraControl::CameraFollow& camera = BuildCameraRig(scene, phase, stage.camera);
    FightSystem::Player::PlayerController& player =
        BuildPlayer(scene, phase, assets, zone, joystick, camera);
    BuildFraming(camera, player, stage.camera);
    BuildZoneThreat(scene, phase, interface, zone, player.gameObject(), data.panels.fontSize);
    // This marker keeps the camera's starting pose as a target. It hangs under the phase and not
    // in the camera rig, so it stays put when the rig moves.
    GameObject& cameraPoint = scene.CreateObject("CameraPoint", &phase);
    cameraPoint.transform().SetPosition(stage.camera.position);
    cameraPoint.transform().SetEulerAngles(stage.camera.eulerAngles);

    FightSystem::FightSystem::Authoring authoring;
    authoring.gameIsFinishedEvent = frame.gameIsFinishedEvent;
    authoring.winDelay = data.driver.winDelay;
    authoring.levelConfiguration = assets.Configuration(levelIndex);
    authoring.audioDataManager = frame.audioDataManager;
    authoring.fightEvent = assets.FightCounter();
    authoring.enemyTemplate = assets.EnemyTemplate();
    authoring.battleRoyale = &zone;
    authoring.minEnemyOffset = data.driver.minEnemyOffset;
    authoring.playerCharacter = &player;
    authoring.cameraPoint = &cameraPoint;
    authoring.cameraFollow = &camera;
    driver.Configure(authoring);
    // The phase goes inactive only after everything in it is built and configured, so the world
    // objects of the fight stay hidden and idle while the board is played.
    phase.SetActive(false);

    // The switch hangs under the root, outside the phase that was just made inactive; inside it,
    // the object would be inactive too.
    GameObject& switchObject = scene.CreateObject("SwitchStates", &root);
    SwitchSystem::SwitchStates::Authoring wiring;
    wiring.monstersContainer = board.monsters;
    wiring.fightSystem = &driver;
    wiring.margeSystem = board.phase;
    wiring.margeInterface = board.interface;
    auto& switchStates = switchObject.AddComponent<SwitchSystem::SwitchStates>(wiring);
    // A board without a start button is accepted: the switch is still built, but no click is
    // connected to it here.
    if (board.startButton != nullptr) {
        board.startButton->OnClick.Add(&switchStates,
                                       &SwitchSystem::SwitchStates::SwitchStateToFight);
    }
}

}  // namespace content
