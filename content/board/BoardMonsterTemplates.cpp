/*
 * Turns the board's authoring data into templates for monsters, damage numbers and cell marks.
 * Each public function captures its settings in a lambda that creates the objects and components
 * once it is run with a scene. A monster is assembled from the inside out: its visual with model
 * and badge, then the animator that calls the visual, then the controller that drives the
 * animator, and at last the references to all of them are handed to the Monster component. The
 * level decides the model's parts, paints and size as well as the badge's number. Glowing parts of
 * all monsters share one material.
 */
#include "content/board/BoardMonsterTemplates.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "board/scene/Cells/Mark.h"
#include "content/fight/FightUnitTemplates.h"
#include "content/fight/FightUnitsAssets.h"
#include "content/frame/FrameAssets.h"
#include "content/frame/FrameWidgets.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/fx/Animator.h"
#include "engine/fx/Material.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TextMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Billboard.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "units/DamageText.h"
#include "units/Monster.h"
#include "units/MonsterAnimatorController.h"
#include "units/MonsterVisual.h"

namespace content::board_templates {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vec3;
using engine::render::MeshRenderer;
using engine::render::MeshShape;
using FightSystem::Monsters::MonsterAnimatorController;

// The attack has no constant here because its length comes from the authoring data.
constexpr float kIdleLoop = 1.0f;  ///< [s]
constexpr float kMoveLoop = 0.6f;  ///< [s]
constexpr float kDieTime = 1.0f;   ///< [s]

// Puts the particle system on a child object of its own, so one parent can carry several effects
// with different durations.
engine::ParticleSystem& Effect(Scene& scene, const char* name, GameObject& parent, float duration) {
    auto& effect = scene.CreateObject(name, &parent).AddComponent<engine::ParticleSystem>();
    effect.SetDuration(duration);
    return effect;
}

/// The four trigger states; the attack's effect moment calls the visual.
engine::Animator& BuildAnimator(GameObject& root, FightSystem::Monsters::MonsterVisual& visual,
                                const BoardData::Monsters& look) {
    auto& animator = root.AddComponent<engine::Animator>();
    // Trigger names are taken from the controller's constants, so the states answer to the same
    // names the controller uses.
    animator.AddState("Idle", kIdleLoop).SetTrigger(MonsterAnimatorController::IDEL_TRIGGER);
    animator.AddState("Move", kMoveLoop).SetTrigger(MonsterAnimatorController::MOVE_TRIGGER);
    // The attack loops while the monster fights, so its effect moment comes once per blow.
    animator.AddState("Attack", look.attackTime)
        .SetTrigger(MonsterAnimatorController::ATTACK_TRIGGER)
        .SetNextState("Idle")
        .AddEvent(look.attackMoment)
        .Add(&visual, &FightSystem::Monsters::MonsterVisual::PlayAttackEffect);
    // Passes false where the other three states take AddState's default, the setting under which
    // the attack loops.
    animator.AddState("Die", kDieTime, false).SetTrigger(MonsterAnimatorController::DIE_TRIGGER);
    return animator;
}

/// The paints of one level: its own colours, else its kind's.
struct LevelPaints {
    // Eyes and pupils are absent because their colours come from Monsters and are the same for
    // every kind; glowing parts use the accent.
    engine::Vec4 body;
    engine::Vec4 accent;
    engine::Vec4 trim;
};

// Each paint falls back separately: a level that gives just its body colour keeps the kind's
// accent and trim. A level outside the list has no entry, so all three come from the kind.
LevelPaints PaintsOf(const BoardData::MonsterKind& kind, int level) {
    const BoardData::MonsterLevel* entry =
        level >= 0 && level < static_cast<int>(kind.levels.size())
            ? &kind.levels[static_cast<std::size_t>(level)]
            : nullptr;
    return {entry && entry->color ? *entry->color : kind.color,
            entry && entry->accentColor ? *entry->accentColor : kind.accentColor,
            entry && entry->trimColor ? *entry->trimColor : kind.trimColor};
}

// A positive size from the level is used as it stands, without baseScale. Otherwise the size grows
// linearly: with the default 0.7 and 0.05, level 4 gets 0.7 + 0.05 * 4 = 0.9 and level 9 gets
// 1.15. A level beyond the list also takes the formula.
float SizeOf(const BoardData::MonsterKind& kind, int level, const BoardData::Monsters& look) {
    const bool known = level >= 0 && level < static_cast<int>(kind.levels.size());
    const float size = known ? kind.levels[static_cast<std::size_t>(level)].size : -1.0f;
    return size > 0.0f ? size : look.baseScale + look.scalePerLevel * static_cast<float>(level);
}

/// The parts of the plain model, used when the authoring data names none: ranged monsters
/// wear a cone, melee ones carry two fists.
std::vector<BoardData::MonsterPart> DefaultParts(MergeSystem::MonsterAttackType kind) {
    using engine::render::MeshShape;
    std::vector<BoardData::MonsterPart> parts;
    // Values follow MonsterPart's field order, so reordering that struct changes their meaning
    // here. The centre at 0.9 and height of 1.8 equal the default collider's, before the model's
    // scale is applied.
    parts.push_back({"Body", MeshShape::Capsule, Vec3(0, 0.9f, 0), Vec3(1.1f, 1.8f, 1.1f)});
    if (kind == MergeSystem::MonsterAttackType::Ranged) {
        parts.push_back({"Hat", MeshShape::Cone, Vec3(0, 2.1f, 0), Vec3(0.9f, 0.7f, 0.9f), Vec3(0),
                         BoardData::Paint::Accent});
    } else {
        // The 0 and 9 repeat the defaults because mirrored, the field that yields the second fist
        // at x = -0.65, comes after them.
        parts.push_back({"Fist", MeshShape::Sphere, Vec3(0.65f, 1.0f, 0.35f), Vec3(0.45f), Vec3(0),
                         BoardData::Paint::Accent, 0, 9, true});
    }
    return parts;
}

// Created on the first call and kept until the program ends. Since every glowing part gets this
// same object, changing a property on it changes them all; a part's own colour goes to its
// renderer instead.
std::shared_ptr<engine::Material> GlowMaterial() {
    static const std::shared_ptr<engine::Material> glow = [] {
        auto material = std::make_shared<engine::Material>("MonsterGlow");
        material->EnableKeyword(MeshRenderer::kEmissionKeyword);
        return material;
    }();
    return glow;
}

// Adds one shape as a child of the model. A side of 1 places it as authored, and -1 places its
// mirror image across the plane x = 0.
void AddPart(Scene& scene, GameObject& model, const BoardData::MonsterPart& part,
             const engine::Vec4& color, bool glows, float side) {
    auto& shape = scene.CreateObject(part.name.empty() ? "Part" : part.name, &model)
                      .AddComponent<MeshRenderer>(part.shape, color);
    shape.SetGround(false);  // a flat part (an eye) stands with the monster
    shape.SetOffset(Vec3(part.offset.x * side, part.offset.y, part.offset.z));
    // Mirroring in x keeps the turn about x and reverses those about y and z: angles of (10, 30,
    // 20) become (10, -30, -20). Negating the offset alone would leave a tilted part leaning the
    // same way on both sides.
    const Vec3 angles = part.eulerAngles * Vec3(1.0f, side, side);
    // Authored angles are in degrees, the quaternion is built from radians.
    shape.SetRotation(engine::Quat(glm::radians(angles)));
    shape.SetScale(part.scale);
    if (glows) {
        shape.SetMaterial(GlowMaterial());
    }
}

/// The model of one level: the kind's parts that this level has, in this level's paints and
/// size.
void BuildModel(Scene& scene, GameObject& model, const BoardData::MonsterKind& kind, int level,
                const BoardData::Monsters& look) {
    // Resolved once per model, since the paints depend on the level and not on the part.
    const LevelPaints paints = PaintsOf(kind, level);
    const std::vector<BoardData::MonsterPart> parts =
        kind.parts.empty() ? DefaultParts(kind.kind) : kind.parts;
    for (const BoardData::MonsterPart& part : parts) {
        // Both ends belong to the range, so a part with equal fromLevel and toLevel is on exactly
        // one level.
        if (level < part.fromLevel || level > part.toLevel) {
            continue;
        }
        using Paint = BoardData::Paint;
        // A glowing part is lit in the accent colour.
        const engine::Vec4 color = part.paint == Paint::Body    ? paints.body
                                   : part.paint == Paint::Trim  ? paints.trim
                                   : part.paint == Paint::Eye   ? look.eyeColor
                                   : part.paint == Paint::Pupil ? look.pupilColor
                                                                : paints.accent;
        // Glow affects two things: the colour chain above ends at the accent for it, and AddPart
        // gives it the emissive material. An Accent part gets the same colour without that
        // material.
        const bool glows = part.paint == Paint::Glow;
        AddPart(scene, model, part, color, glows, 1.0f);
        // The second copy has the same object name as the first. For a part at x = 0 without turns
        // about y or z, both copies would stand in the same place, so mirroring is of use for
        // parts off the centre line.
        if (part.mirrored) {
            AddPart(scene, model, part, color, glows, -1.0f);
        }
    }
}

/// The level number on a round plate at the model's feet, always turned to the screen. It takes
/// no presses: the board's drag goes through it. It hangs below the visual, so it vanishes with
/// the model, and keeps one size and place at every level.
void BuildBadge(Scene& scene, GameObject& visual, int level, const BoardData::Monsters& look) {
    constexpr float kUnitsPerMetre = 100.0f;  // laid out in canvas units, scaled into the scene
    GameObject& badge = scene.CreateObject("LevelBadge", &visual);
    auto& canvas = badge.AddComponent<engine::ui::Canvas>();
    canvas.SetRenderMode(engine::ui::RenderMode::WorldSpace);
    badge.transform().SetLocalPosition(look.badgeOffset);
    // Undoes the layout scale: the default badgeSize of 0.5 gives a side of 50 canvas units, which
    // at 1/100 is 0.5 world units again. The number's font size is then 50 * 0.6 = 30.
    badge.transform().SetLocalScale(Vec3(1.0f / kUnitsPerMetre));
    const float side = look.badgeSize * kUnitsPerMetre;
    engine::ui::RectTransform::Ensure(badge).SetSizeDelta({side, side});
    badge.AddComponent<engine::ui::Billboard>();
    widgets::Image(scene, "Plate", badge, Placement::Stretch(), look.badgeColor,
                   engine::ui::sprites::kBadge)
        .SetRaycastTarget(false);
    // Levels count from 0 in the data and from 1 on the badge, as in the default names, so level 0
    // shows "1".
    engine::ui::Text& number = widgets::Text(scene, "Level", badge, Placement::Stretch(),
                                             std::to_string(level + 1), side * 0.6f);
    number.SetColor(look.badgeTextColor);
    number.SetRaycastTarget(false);
}

/// The model grows and gains parts with the level; the badge stands at its feet. The growth
/// sits on a child of the visual, whose own scale the appearance and vanish animations drive.
GameObject& BuildVisual(Scene& scene, GameObject& root, const BoardData::MonsterKind& kind,
                        int level, const BoardData::Monsters& look) {
    GameObject& visual = scene.CreateObject("Visual", &root);
    GameObject& model = scene.CreateObject("Model", &visual);
    // Set on the model and not on the visual, because a scale on the visual would also enlarge the
    // badge and would be overwritten by the animations that drive it.
    model.transform().SetLocalScale(Vec3(SizeOf(kind, level, look)));
    BuildModel(scene, model, kind, level, look);
    BuildBadge(scene, visual, level, look);
    return visual;
}

}  // namespace

// Makes the template for one kind at one level. Kind, look and the damage text pointer are copied
// into the lambda, so later changes to the caller's BoardData do not reach monsters built from it.
engine::TemplatePtr Monster(const std::string& name, const MergeSystem::MonsterDataScrObj& entry,
                            const BoardData::MonsterKind& kind, int level,
                            const BoardData::Monsters& look,
                            const engine::TemplatePtr& damageText) {
    // Just the address is captured, unlike the other settings, so the catalogue entry must stay
    // alive and in place for as long as the template and its monsters use it.
    const MergeSystem::MonsterDataScrObj* data = &entry;
    return engine::MakeTemplate(
        name, [name, data, kind, level, look, damageText](Scene& scene) -> GameObject& {
            const FrameAssets& frame = FrameAssets::Of(scene);
            GameObject& root = scene.CreateObject(name);
            root.SetLayer(engine::Layers::NameToLayer("Monster"));
            // Added early because the visual needs a reference to it, but configured near the end,
            // when everything its Authoring points to exists.
            auto& monster = root.AddComponent<FightSystem::Monsters::Monster>();
            root.AddComponent<engine::BoxCollider>(look.colliderSize, look.colliderCenter);
            auto& agent = root.AddComponent<engine::NavMeshAgent>();
            agent.SetSpeed(look.agentSpeed);
            agent.SetRadius(look.agentRadius);
            agent.SetEnabled(false);  // switched on when the monster enters a fight
            GameObject& visual = BuildVisual(scene, root, kind, level, look);
            // The next three steps depend on each other in this order: the visual's component
            // refers to the monster, the animator's attack event is bound to that component, and
            // the controller refers to the animator.
            auto& visualLink = visual.AddComponent<FightSystem::Monsters::MonsterVisual>(
                {engine::Ref<FightSystem::Monsters::Monster>(monster)});
            engine::Animator& animator = BuildAnimator(root, visualLink, look);
            auto& triggers = root.AddComponent<MonsterAnimatorController>(
                {engine::Ref<engine::Animator>(animator)});

            // Collects what the Monster component needs: shared services from the frame, the
            // level's data, and the parts built above.
            FightSystem::Monsters::Monster::Authoring authoring;
            authoring.kind = kind.kind;
            authoring.level = level;
            authoring.rewardFlyingEvent = frame.rewardFlyingEvent;
            authoring.audioDataManager = frame.audioDataManager;
            authoring.damageTextTemplate = damageText;
            authoring.agent = engine::Ref<engine::NavMeshAgent>(agent);
            authoring.monsterData = data;
            authoring.animatorController = engine::Ref<MonsterAnimatorController>(triggers);
            authoring.visual = engine::Ref<GameObject>(visual);
            // The appearance time sets the length of this effect and of the merge effect, and is
            // also passed on to the monster itself below.
            authoring.poofParticle = Effect(scene, "PoofParticle", root, look.appearanceTime);
            // The attack effect depends on the kind and on the fight's own unit data, not on the
            // board's look.
            authoring.attackParticle = &fight_templates::AttackEffect(
                scene, root, kind.kind, FightUnitsAssets::Of(scene).Data());
            authoring.mergeParticle = Effect(scene, "MergeParticle", root, look.appearanceTime);
            authoring.appearanceTime = look.appearanceTime;
            monster.Configure(authoring);
            // The height is the collider's top plus a gap of 0.35: with the defaults, 0.9 + 1.8 *
            // 0.5 + 0.35 = 2.15. It is measured from the collider and not from the scaled model,
            // so it is the same at every level.
            fight_templates::HealthBar(scene, root, monster,
                                       look.colliderCenter.y + look.colliderSize.y * 0.5f + 0.35f);
            return root;
        });
}

// Makes the template for a damage number. The text mesh is added first because the DamageText
// component receives a reference to it on creation, along with its times and end height.
engine::TemplatePtr DamageText(const BoardData::Monsters& look) {
    return engine::MakeTemplate("DamageText", [look](Scene& scene) -> GameObject& {
        GameObject& root = scene.CreateObject("DamageText");
        auto& text = root.AddComponent<engine::TextMesh>();
        text.SetSize(look.damageTextSize);
        text.SetImagesAtFullScale(true);  // it grows in and shrinks away by its own scale
        FightSystem::Monsters::DamageText::Authoring authoring;
        authoring.damageText = engine::Ref<engine::TextMesh>(text);
        authoring.scaleTime = look.damageTextScaleTime;
        authoring.moveTime = look.damageTextMoveTime;
        authoring.endYPosition = look.damageTextEndY;
        root.AddComponent<FightSystem::Monsters::DamageText>(authoring);
        return root;
    });
}

// Makes the template for a cell's mark: a flat disc with two effects below it. It sets no
// position, so placing the mark is left to whoever creates it.
engine::TemplatePtr Mark(const BoardData::Grid& grid) {
    return engine::MakeTemplate("Mark", [grid](Scene& scene) -> GameObject& {
        GameObject& mark = scene.CreateObject("Mark");
        mark.SetLayer(engine::Layers::NameToLayer("Point"));
        auto& tile = mark.AddComponent<MeshRenderer>(MeshShape::Disc, grid.markColor);
        // markSize widens the disc in x and z alone; y stays at 1.
        tile.SetScale(Vec3(grid.markSize, 1.0f, grid.markSize));
        MergeSystem::Cells::Mark::Authoring effects;
        // The effects are children of the mark and must exist before the Mark component, which
        // takes them on creation. Each has its own duration, by default 0.6 s for a merge and 0.5
        // s for a new monster.
        effects.margeMonster = Effect(scene, "MergeEffect", mark, grid.mergeEffectDuration);
        effects.newMonster = Effect(scene, "NewMonsterEffect", mark, grid.newMonsterEffectDuration);
        mark.AddComponent<MergeSystem::Cells::Mark>(effects);
        return mark;
    });
}

}  // namespace content::board_templates
