/*
 * Builds the heart pickup, the enemy and the parts that characters share, with sizes, colours and
 * times taken from FightData and FightUnitsData. Heart and Enemy return templates: their lambdas
 * build the objects later, in whichever scene is passed in. The enemy's lambda calls
 * BuildFighterParts, BuildSkin and BuildStatsPanel on one root and then gathers the results in the
 * authoring it gives to Configure. Throughout, a part is created before the component that refers
 * to it, because the Authoring structs carry pointers to parts that already exist.
 */
#include "content/fight/FightTemplates.h"

#include <string>
#include <vector>

#include "catalogue/Constants.h"
#include "content/fight/FightUnitTemplates.h"
#include "content/fight/FightUnitsAssets.h"
#include "content/frame/FrameAssets.h"
#include "content/frame/FrameWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fx/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/OffScreenIndicator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "fight/ArmyColor.h"
#include "fight/Eneny/Enemy.h"
#include "fight/Eneny/EnemySkinManager.h"
#include "fight/General/VisionArea.h"
#include "fight/Monsters/MonstersController.h"
#include "fight/Panels/HealthPanel.h"
#include "fight/Panels/StatsPanel.h"
#include "fight/Pickups/Heart.h"
#include "fight/Player/AnimatorController.h"
#include "fight/SideMark.h"
#include "fight/Skin.h"
#include "units/LabelClearance.h"

namespace content::fight_templates {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using engine::render::MeshRenderer;
using engine::render::MeshShape;

/// World panels are laid out in canvas units and scaled into the scene.
constexpr float kPanelUnitsPerMetre = 100.0f;
constexpr float kCastTime = 1.0f;   ///< [s]
constexpr float kCryTime = 1.5f;    ///< [s]
constexpr float kLoopTime = 0.8f;   ///< [s]
constexpr float kCryHeight = 2.5f;  ///< Where the cry bursts, over the head. [world units]
const Vec4 kWhite{1, 1, 1, 1};
const Vec4 kPanelBack{0.08f, 0.08f, 0.12f, 0.75f};
const Vec4 kHealthColor{0.55f, 1.0f, 0.55f, 1.0f};
const Vec4 kStrengthColor{1.0f, 0.8f, 0.35f, 1.0f};

// Each state is tied to a trigger constant declared by AnimatorController, so the component that
// fires the triggers and the states that answer them share one set of names. BuildFighterParts
// hands the result to that component.
engine::Animator& BuildAnimator(GameObject& root) {
    auto& animator = root.AddComponent<engine::Animator>();
    animator.AddState("Idle", kLoopTime).SetTrigger(AnimatorController::kIdle);
    animator.AddState("Run", kLoopTime).SetTrigger(AnimatorController::kRun);
    animator.AddState("Cast", kCastTime, false)
        .SetTrigger(AnimatorController::kCast)
        .SetNextState("Idle");
    // Cast names Idle as its following state, but Cry names none, so nothing set up here leads out
    // of it.
    animator.AddState("Cry", kCryTime, false).SetTrigger(AnimatorController::kCry);
    return animator;
}

/// A world canvas facing its panel's camera side, scaled from canvas units.
GameObject& PanelCanvas(Scene& scene, GameObject& panel, const Vec2& size,
                        engine::ui::CanvasGroup*& group) {
    GameObject& canvasObject = scene.CreateObject("Canvas", &panel);
    auto& canvas = canvasObject.AddComponent<engine::ui::Canvas>();
    canvas.SetRenderMode(engine::ui::RenderMode::WorldSpace);
    // Placed after the mode: a new canvas starts as a screen canvas.
    canvasObject.transform().SetLocalPosition(Vec3(0.0f));
    // The panel looks at the camera; its canvas is read from behind that look.
    canvasObject.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    // The scale is 1 / 100, so the 340 by 90 units of the stats panel become 3.4 by 0.9 in the
    // scene. Sizes, offsets and fonts on the canvas stay in canvas units.
    canvasObject.transform().SetLocalScale(Vec3(1.0f / kPanelUnitsPerMetre));
    engine::ui::RectTransform::Ensure(canvasObject).SetSizeDelta(size);
    // Handed back through the reference parameter, because the panel components fade the canvas as
    // a whole through this group.
    group = &canvasObject.AddComponent<engine::ui::CanvasGroup>();
    widgets::Image(scene, "Back", canvasObject, Placement::Stretch(), kPanelBack);
    return canvasObject;
}

// The x offset counts from the canvas centre in canvas units. The caller passes the returned
// text's address to the panel component, and the text reads "0" until something else is written to
// it.
engine::ui::Text& PanelNumber(Scene& scene, GameObject& canvas, const char* name, float x,
                              const Vec4& color, float fontSize) {
    engine::ui::Text& text = widgets::Text(
        scene, name, canvas, Placement::At({0.5f, 0.5f}, {x, 0}, {130, 90}), "0", fontSize);
    text.SetColor(color);
    // An army's figures grow with its monsters' levels and must stay inside the panel.
    text.SetShrinksToFit(true);
    return text;
}

// Placed like PanelNumber, by an x offset from the canvas centre. The icon is decoration, so it is
// taken out of raycasts and cannot catch a pointer.
void Icon(Scene& scene, GameObject& canvas, const char* name, float x, const char* sprite) {
    widgets::Image(scene, name, canvas, Placement::At({0.5f, 0.5f}, {x, 0}, {60, 60}), kWhite,
                   sprite)
        .SetRaycastTarget(false);
}

}  // namespace

engine::TemplatePtr Heart(const FightData& data) {
    // A copy, because the lambda may run long after the caller's data is gone; only the heart's
    // section is kept.
    const FightData::Pickup heart = data.heart;
    return engine::MakeTemplate("Heart", [heart](Scene& scene) -> GameObject& {
        const FrameAssets& frame = FrameAssets::Of(scene);
        GameObject& root = scene.CreateObject("Heart");
        auto& trigger = root.AddComponent<engine::SphereCollider>(heart.radius);
        trigger.SetIsTrigger(true);
        // The meshes hang under Visual while the trigger sits on the root, so scaling Visual does
        // not change the reach of the trigger.
        GameObject& visual = scene.CreateObject("Visual", &root);
        for (float side : {-1.0f, 1.0f}) {
            auto& lobe = scene.CreateObject("Lobe", &visual)
                             .AddComponent<MeshRenderer>(MeshShape::Sphere, heart.color);
            // Offsets and scales are all multiples of heart.size, which keeps the proportions: at
            // size 2 the lobes sit at x = -0.44 and 0.44, 0.2 up, with a scale of 1.1.
            lobe.SetOffset(Vec3(0.22f * side * heart.size, 0.1f * heart.size, 0));
            lobe.SetScale(Vec3(0.55f * heart.size));
        }
        auto& tip = visual.AddComponent<MeshRenderer>(MeshShape::Cone, heart.color);
        tip.SetOffset(Vec3(0, -0.15f * heart.size, 0));
        // Half a turn about X puts the cone upside down, so that it forms the lower point of the
        // heart.
        tip.SetRotation(engine::math::FromEuler({180, 0, 0}));
        tip.SetScale(Vec3(0.75f * heart.size, 0.55f * heart.size, 0.75f * heart.size));
        FightSystem::Heart::Authoring authoring;
        authoring.pickup.audioDataManager = frame.audioDataManager;
        authoring.pickup.collider = &trigger;
        authoring.pickup.visual = &visual;
        authoring.pickup.scaleTime = heart.scaleTime;
        authoring.pickup.value = heart.value;
        root.AddComponent<FightSystem::Heart>(authoring);
        return root;
    });
}

// The whole look hangs under one object, so a single SetActive on the returned object shows or
// hides body, head and hat together. The Skin component sits on that same object, where Enemy
// fetches it.
GameObject& BuildSkin(Scene& scene, GameObject& root, const std::string& name,
                      const FightData::Skin& skin) {
    GameObject& object = scene.CreateObject(name, &root);
    object.AddComponent<FightSystem::Skin>({skin.avatar});
    // A broad cylinder body and a round head: no monster has that shape.
    auto& body = object.AddComponent<MeshRenderer>(MeshShape::Cylinder, skin.color);
    // The offset is half the height of 1.6, so a cylinder of unit height centred on its origin
    // stands on the ground. Change both numbers together, and move the head and the hat with them.
    body.SetOffset(Vec3(0, 0.8f, 0));
    body.SetScale(Vec3(1.3f, 1.6f, 1.3f));
    auto& head = scene.CreateObject("Head", &object)
                     .AddComponent<MeshRenderer>(MeshShape::Sphere, skin.color);
    head.SetOffset(Vec3(0, 2.05f, 0));
    head.SetScale(Vec3(1.0f));
    // Only the exact text "crown" gives a crown. Every other value, a misspelt one included, gives
    // two horns.
    if (skin.hat == "crown") {
        auto& crown = scene.CreateObject("Crown", &object)
                          .AddComponent<MeshRenderer>(MeshShape::Cylinder, skin.accentColor);
        crown.SetOffset(Vec3(0, 2.6f, 0));
        crown.SetScale(Vec3(0.8f, 0.4f, 0.8f));
    } else {
        for (float side : {-1.0f, 1.0f}) {
            auto& horn = scene.CreateObject("Horn", &object)
                             .AddComponent<MeshRenderer>(MeshShape::Cone, skin.accentColor);
            horn.SetOffset(Vec3(0.35f * side, 2.55f, 0));
            // The sign follows the side, so each horn leans outwards: the one at x = 0.35 turns by
            // -25 degrees and the one at x = -0.35 by 25.
            horn.SetRotation(engine::math::FromEuler({0, 0, -25.0f * side}));
            horn.SetScale(Vec3(0.3f, 0.6f, 0.3f));
        }
    }
    return object;
}

// The root must already carry the character component, since the vision area keeps its address.
// Only the parts that the character's own authoring needs are returned; the others are wired up
// here.
FighterParts BuildFighterParts(Scene& scene, GameObject& root,
                               FightSystem::Characters::Character& character, const FightData& data,
                               const engine::TemplatePtr& lightning, const Vec4& armyColor) {
    GameObject& sight = scene.CreateObject("Vision", &root);
    sight.SetTag(FightSystem::General::Constants::CHARACTER_TAG);
    // The radius comes from FightData. FightUnitsData has a visionRadius of its own, and changing
    // that one leaves this sphere as it is.
    auto& sphere = sight.AddComponent<engine::SphereCollider>(data.character.visionRadius);
    sphere.SetIsTrigger(true);
    auto& vision = sight.AddComponent<FightSystem::General::VisionArea>({&character, &sphere});

    // The controller takes the address of the vision area, so the Vision object has to be built
    // first.
    FightSystem::Monsters::MonstersController::Authoring army;
    army.visionArea = &vision;
    army.lightningTemplate = lightning;
    root.AddComponent<FightSystem::Monsters::MonstersController>(army);
    const FightUnitsData& units = FightUnitsAssets::Of(scene).Data();
    root.AddComponent<FightSystem::ArmyColor>({armyColor, units.character.armyMarkSize});
    FightSystem::SideMark::Authoring side;
    // Enemy calls this function before it configures its character, so IsPlayerCharacter must give
    // the right answer without any authoring.
    side.color = character.IsPlayerCharacter() ? data.player.sideColor : data.enemy.sideColor;
    root.AddComponent<FightSystem::SideMark>(side);

    auto& ring =
        scene.CreateObject("Ring", &root).AddComponent<MeshRenderer>(MeshShape::Disc, armyColor);
    // The small lift keeps the disc from lying in the same plane as a floor at the root's height,
    // where the two would flicker.
    ring.SetOffset(Vec3(0, 0.04f, 0));
    ring.SetScale(Vec3(2.2f, 1.0f, 2.2f));

    // The argument is evaluated before the call, so the Animator is already on the root when the
    // AnimatorController is constructed.
    auto& animation =
        root.AddComponent<AnimatorController>({engine::Ref<engine::Animator>(BuildAnimator(root))});
    FighterParts parts;
    parts.animation = &animation;
    parts.cry = &Effect(scene, root, "Cry", units.character.cry, Vec3(0, kCryHeight, 0));
    return parts;
}

void BuildStatsPanel(Scene& scene, GameObject& root, FightSystem::Characters::Character& character,
                     const FightData& data) {
    GameObject& panel = scene.CreateObject("StatsPanel", &root);
    // This panel sits 0.9 above the health panel (+0.6 against -0.3). Their canvases are 0.9 and
    // 0.8 high, so half of each makes 0.85, and centred canvases on the same character clear each
    // other by 0.05.
    panel.transform().SetLocalPosition({0, data.character.panelHeight + 0.6f, 0});
    engine::ui::CanvasGroup* group = nullptr;
    GameObject& canvas = PanelCanvas(scene, panel, {340, 90}, group);
    const float font = data.panels.fontSize;
    // Both pairs use the same spacing, with the number 75 units right of its icon: -135 and -60
    // for health, 35 and 110 for strength.
    Icon(scene, canvas, "HealthIcon", -135, engine::ui::sprites::kHeart);
    Icon(scene, canvas, "StrongIcon", 35, engine::ui::sprites::kSword);
    FightSystem::StatsPanel::Authoring authoring;
    authoring.canvasGroup = group;
    authoring.character = &character;
    authoring.fadeTime = data.panels.statsFadeTime;
    authoring.healthText = &PanelNumber(scene, canvas, "HealthText", -60, kHealthColor, font);
    authoring.strongText = &PanelNumber(scene, canvas, "StrongText", 110, kStrengthColor, font);
    authoring.lookZOffset = data.panels.lookZOffset;
    panel.AddComponent<FightSystem::StatsPanel>(authoring);
}

void BuildHealthPanel(Scene& scene, GameObject& root, FightSystem::Characters::Character& character,
                      const FightData& data) {
    GameObject& panel = scene.CreateObject("HealthPanel", &root);
    panel.transform().SetLocalPosition({0, data.character.panelHeight - 0.3f, 0});
    engine::ui::CanvasGroup* group = nullptr;
    GameObject& canvas = PanelCanvas(scene, panel, {220, 80}, group);
    // The panel starts transparent instead of inactive, so its component is on an active object
    // and can fade the group in.
    group->SetAlpha(0.0f);
    Icon(scene, canvas, "HealthIcon", -60, engine::ui::sprites::kHeart);
    FightSystem::HealthPanel::Authoring authoring;
    authoring.canvasGroup = group;
    authoring.character = &character;
    authoring.fadeTime = data.panels.healthFadeTime;
    authoring.showTime = data.panels.healthShowTime;
    authoring.text =
        &PanelNumber(scene, canvas, "HealthText", 30, kHealthColor, data.panels.fontSize);
    panel.AddComponent<FightSystem::HealthPanel>(authoring);
}

engine::TemplatePtr Enemy(const FightData& data,
                          const std::shared_ptr<FightSystem::FightEvent>& fightEvent,
                          const engine::TemplatePtr& heart, const engine::TemplatePtr& lightning) {
    // The data is captured by value, which keeps the template independent of the caller's
    // FightData. The FightEvent is captured as a shared pointer, so all enemies from this template
    // count in the same one.
    return engine::MakeTemplate(
        "Enemy", [data, fightEvent, heart, lightning](Scene& scene) -> GameObject& {
            GameObject& root = scene.CreateObject("Enemy");
            // Added first because the parts below take its address, and configured last because
            // its authoring refers to those parts. In between, they can only rely on the address.
            auto& enemy = root.AddComponent<FightSystem::Eneny::Enemy>();
            auto& agent = root.AddComponent<engine::NavMeshAgent>();
            agent.SetSpeed(data.enemy.agentSpeed);
            auto& indicator = root.AddComponent<engine::ui::OffScreenIndicator>();
            indicator.SetColor(data.enemy.indicatorColor);
            // The marker keeps to the screen's edge between the top bar and the versus panel.
            scene.Service<FightSystem::Monsters::LabelClearance>().Apply(indicator);
            // The indicator colour doubles as the army colour, so the ground ring, the army's
            // marks and the off-screen marker match.
            const FighterParts parts =
                BuildFighterParts(scene, root, enemy, data, lightning, data.enemy.indicatorColor);
            FightSystem::Eneny::EnemySkinManager::Authoring dress;
            dress.character = &enemy;
            for (std::size_t i = 0; i < data.enemy.skins.size(); ++i) {
                GameObject& skin =
                    BuildSkin(scene, root, "Skin" + std::to_string(i), data.enemy.skins[i]);
                // Every skin starts hidden, and the manager receives them in data order, so
                // "Skin0" is the first entry of its list. An empty list in the data leaves the
                // manager with no skins.
                skin.SetActive(false);
                dress.skins.emplace_back(skin.GetComponent<FightSystem::Skin>());
            }
            root.AddComponent<FightSystem::Eneny::EnemySkinManager>(dress);
            BuildStatsPanel(scene, root, enemy, data);

            FightSystem::Eneny::Enemy::Authoring authoring;
            authoring.character.fightEvent = fightEvent;
            authoring.character.cryParticle = parts.cry;
            const FightUnitsData::Character& timing = FightUnitsAssets::Of(scene).Data().character;
            authoring.character.rotateToPointTime = timing.rotateToPointTime;
            authoring.character.fightPpreparingTime = timing.fightPpreparingTime;
            authoring.agent = &agent;
            authoring.animationController = parts.animation;
            authoring.heartTemplate = heart;
            authoring.scaleTime = data.enemy.scaleTime;
            authoring.cryTime = data.enemy.cryTime;
            authoring.maxOutOfRangeTime = data.enemy.maxOutOfRangeTime;
            // Must follow everything above: the authoring points at the agent, the animation
            // controller and the cry effect.
            enemy.Configure(authoring);
            return root;
        });
}

}  // namespace content::fight_templates
