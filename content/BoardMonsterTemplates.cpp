/*
 * Builds the templates for board monsters, their damage text and the cell marker. Each function
 * wraps a builder that captures its settings by value and creates the object tree in whatever
 * scene it is given. A monster is put together from the root outwards: components on the root,
 * then the scaled visual, then the animator that calls back into the visual. The links between
 * these parts are handed over through Authoring structs once the parts exist, so the order inside
 * a builder matters.
 */
#include "content/BoardMonsterTemplates.h"

#include "board/Cells/Mark.h"
#include "content/FightUnitTemplates.h"
#include "content/FightUnitsAssets.h"
#include "content/FrameAssets.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/fx/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TextMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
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

// These three lengths are fixed here, while the attack state takes its length from the board data.
constexpr float kIdleLoop = 1.0f;  ///< [s]
constexpr float kMoveLoop = 0.6f;  ///< [s]
constexpr float kDieTime = 1.0f;   ///< [s]

// The effect gets an object of its own under the parent, so it moves with the parent. The returned
// reference is what callers store in their Authoring structs.
engine::ParticleSystem& Effect(Scene& scene, const char* name, GameObject& parent, float duration) {
    auto& effect = scene.CreateObject(name, &parent).AddComponent<engine::ParticleSystem>();
    effect.SetDuration(duration);
    return effect;
}

/// The four trigger states; the attack's effect moment calls the visual.
engine::Animator& BuildAnimator(GameObject& root, FightSystem::Monsters::MonsterVisual& visual,
                                const BoardData::Monsters& look) {
    // The animator sits on the root, but its attack event holds a plain pointer to the visual on
    // the child object. The visual must therefore exist before this call and stay alive as long as
    // the animator; both belong to the same monster tree.
    auto& animator = root.AddComponent<engine::Animator>();
    animator.AddState("Idle", kIdleLoop).SetTrigger(MonsterAnimatorController::IDEL_TRIGGER);
    animator.AddState("Move", kMoveLoop).SetTrigger(MonsterAnimatorController::MOVE_TRIGGER);
    // The attack loops while the monster fights, so its effect moment comes once per blow.
    animator.AddState("Attack", look.attackTime)
        .SetTrigger(MonsterAnimatorController::ATTACK_TRIGGER)
        .SetNextState("Idle")
        .AddEvent(look.attackMoment)
        .Add(&visual, &FightSystem::Monsters::MonsterVisual::PlayAttackEffect);
    // Unlike the attack, which names Idle as its next state, this state is given no follow-up, so
    // nothing set here leads a dead monster back to idling.
    animator.AddState("Die", kDieTime, false).SetTrigger(MonsterAnimatorController::DIE_TRIGGER);
    return animator;
}

/// The body grows with the level; ranged monsters wear a cone, melee ones carry two fists.
GameObject& BuildVisual(Scene& scene, GameObject& root, const BoardData::MonsterKind& kind,
                        int level, const BoardData::Monsters& look) {
    GameObject& visual = scene.CreateObject("Visual", &root);
    // Growth is linear in the level: with a base scale of 1.0 and 0.1 per level, level 0 gets 1.0
    // and level 3 gets 1.3. The scale goes on the visual object, not the root, so the hat and
    // fists below it grow too while the collider and agent on the root keep their configured
    // sizes.
    const float size = look.baseScale + look.scalePerLevel * static_cast<float>(level);
    visual.transform().SetLocalScale(Vec3(size));
    auto& body = visual.AddComponent<MeshRenderer>(MeshShape::Capsule, kind.color);
    body.SetOffset(Vec3(0, 0.9f, 0));
    body.SetScale(Vec3(1.1f, 1.8f, 1.1f));
    if (kind.kind == MergeSystem::MonsterAttackType::Ranged) {
        auto& hat = scene.CreateObject("Hat", &visual)
                        .AddComponent<MeshRenderer>(MeshShape::Cone, kind.accentColor);
        hat.SetOffset(Vec3(0, 2.1f, 0));
        hat.SetScale(Vec3(0.9f, 0.7f, 0.9f));
    } else {
        // The sign mirrors one set of numbers: -1 places the left fist at x = -0.65 and 1 places
        // the right fist at x = 0.65.
        for (float side : {-1.0f, 1.0f}) {
            auto& fist = scene.CreateObject(side < 0 ? "LeftFist" : "RightFist", &visual)
                             .AddComponent<MeshRenderer>(MeshShape::Sphere, kind.accentColor);
            fist.SetOffset(Vec3(0.65f * side, 1.0f, 0.35f));
            fist.SetScale(Vec3(0.45f));
        }
    }
    return visual;
}

}  // namespace

engine::TemplatePtr Monster(const std::string& name, const MergeSystem::MonsterDataScrObj& entry,
                            const BoardData::MonsterKind& kind, int level,
                            const BoardData::Monsters& look,
                            const engine::TemplatePtr& damageText) {
    // Only the address is taken here. The catalogue creates the entry empty, makes this template,
    // and then fills the entry with data that holds the template, so reading the entry at this
    // point would find nothing. The entry must stay at this address for as long as the template
    // can be copied.
    const MergeSystem::MonsterDataScrObj* data = &entry;
    // The builder may run long after this function has returned, so the name, kind and look are
    // captured as copies; references to the caller's arguments could be dangling by then.
    return engine::MakeTemplate(
        name, [name, data, kind, level, look, damageText](Scene& scene) -> GameObject& {
            const FrameAssets& frame = FrameAssets::Of(scene);
            GameObject& root = scene.CreateObject(name);
            root.SetLayer(engine::Layers::NameToLayer("Monster"));
            // Added before the visual because the visual's link below needs a reference to it. It
            // stays unconfigured until its other parts have been made.
            auto& monster = root.AddComponent<FightSystem::Monsters::Monster>();
            root.AddComponent<engine::BoxCollider>(look.colliderSize, look.colliderCenter);
            auto& agent = root.AddComponent<engine::NavMeshAgent>();
            agent.SetSpeed(look.agentSpeed);
            agent.SetRadius(look.agentRadius);
            agent.SetEnabled(false);  // switched on when the monster enters a fight
            GameObject& visual = BuildVisual(scene, root, kind, level, look);
            auto& visualLink = visual.AddComponent<FightSystem::Monsters::MonsterVisual>();
            visualLink.Configure({engine::Ref<FightSystem::Monsters::Monster>(monster)});
            engine::Animator& animator = BuildAnimator(root, visualLink, look);
            auto& triggers = root.AddComponent<MonsterAnimatorController>();
            triggers.Configure({engine::Ref<engine::Animator>(animator)});

            // The monster and its visual refer to each other, so one side has to be completed
            // late: the visual was given the monster above, and the monster receives the visual
            // here, together with the remaining parts.
            FightSystem::Monsters::Monster::Authoring authoring;
            authoring.rewardFlyingEvent = frame.rewardFlyingEvent.get();
            authoring.audioDataManager = frame.audioDataManager.get();
            authoring.damageTextTemplate = damageText;
            authoring.agent = engine::Ref<engine::NavMeshAgent>(agent);
            authoring.monsterData = data;
            authoring.animatorController = engine::Ref<MonsterAnimatorController>(triggers);
            authoring.visual = engine::Ref<GameObject>(visual);
            authoring.poofParticle = Effect(scene, "PoofParticle", root, look.appearanceTime);
            // The attack effect depends on the kind and comes from the fight's own data, whereas
            // the two effects around it share the board's appearance time.
            authoring.attackParticle = &fight_templates::AttackEffect(
                scene, root, kind.kind, FightUnitsAssets::Of(scene).Data());
            authoring.mergeParticle = Effect(scene, "MergeParticle", root, look.appearanceTime);
            authoring.appearanceTime = look.appearanceTime;
            monster.Configure(authoring);
            return root;
        });
}

engine::TemplatePtr DamageText(const BoardData::Monsters& look) {
    return engine::MakeTemplate("DamageText", [look](Scene& scene) -> GameObject& {
        GameObject& root = scene.CreateObject("DamageText");
        auto& text = root.AddComponent<engine::TextMesh>();
        text.SetSize(look.damageTextSize);
        FightSystem::Monsters::DamageText::Authoring authoring;
        // The text component is created first so that the DamageText component can be configured
        // with a reference to it as soon as it is added.
        authoring.damageText = engine::Ref<engine::TextMesh>(text);
        authoring.scaleTime = look.damageTextScaleTime;
        authoring.moveTime = look.damageTextMoveTime;
        authoring.endYPosition = look.damageTextEndY;
        root.AddComponent<FightSystem::Monsters::DamageText>().Configure(authoring);
        return root;
    });
}

engine::TemplatePtr Mark(const BoardData::Grid& grid) {
    return engine::MakeTemplate("Mark", [grid](Scene& scene) -> GameObject& {
        GameObject& mark = scene.CreateObject("Mark");
        mark.SetLayer(engine::Layers::NameToLayer("Point"));
        auto& tile = mark.AddComponent<MeshRenderer>(MeshShape::Disc, grid.markColor);
        // The same size is used for x and z, which keeps the disc round; y keeps a factor of 1.
        tile.SetScale(Vec3(grid.markSize, 1.0f, grid.markSize));
        MergeSystem::Cells::Mark::Authoring effects;
        effects.margeMonster = Effect(scene, "MergeEffect", mark, grid.mergeEffectDuration);
        effects.newMonster = Effect(scene, "NewMonsterEffect", mark, grid.newMonsterEffectDuration);
        mark.AddComponent<MergeSystem::Cells::Mark>().Configure(effects);
        return mark;
    });
}

}  // namespace content::board_templates
