/*
 * Builds the effects of the fighting units: the strike burst, the projectile, the deployment
 * lightning and the health bar. Effect is the shared step that turns a look from the data into a
 * particle child, and the strike, the projectile's trail and both lightning effects go through it.
 * AttackEffect chooses between strike and projectile, so callers need only the attack kind.
 * Positions are local to the parent, so effects move and turn with it.
 */
#include "content/fight/FightUnitTemplates.h"

#include "engine/core/Scene.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleStyle.h"
#include "fight/ArmyColor.h"
#include "fight/Effects/Lightning.h"
#include "fight/Effects/LightningBolt.h"
#include "fight/Monsters/MonstersController.h"
#include "units/HealthBar.h"
#include "units/Monster.h"

namespace content::fight_templates {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vec3;

/// Height of an army mark above the ground, so it is drawn over the floor. [world units]

engine::ParticleSystem& StrikeEffect(Scene& scene, GameObject& monster,
                                     const FightUnitsData::Strike& look) {
    // The reach goes on the local z axis, so the burst appears ahead of the monster and turns with
    // it.
    return Effect(scene, monster, "StrikeParticle", look.burst, Vec3(0, look.height, look.reach));
}

/// The projectile rests at the monster's feet, hidden; its ball and trail ride at its height.
engine::ParticleSystem& ProjectileEffect(Scene& scene, GameObject& monster,
                                         const FightUnitsData::Projectile& look) {
    GameObject& projectile = scene.CreateObject("Projectile", &monster);
    auto& flight = projectile.AddComponent<engine::ParticleSystem>();
    flight.SetLooping(true);
    // With a count of 0 this system shows no particles of its own. It is the handle the attack
    // receives, while the ball and the trail give the projectile its look.
    projectile.AddComponent<engine::render::ParticleStyle>().SetCount(0);
    auto& ball = projectile.AddComponent<engine::render::MeshRenderer>(
        engine::render::MeshShape::Sphere, look.color);
    // The height is put on the ball and the trail, not on the projectile's transform, so moving
    // the projectile means working with positions at foot level.
    ball.SetOffset(Vec3(0, look.height, 0));
    ball.SetScale(Vec3(look.size));
    Effect(scene, projectile, "ProjectileTrail", look.trail, Vec3(0, look.height, 0));
    // Deactivating the parent hides ball and trail together; whoever launches the projectile has
    // to activate it first.
    projectile.SetActive(false);
    return flight;
}

}  // namespace

engine::ParticleSystem& Effect(Scene& scene, GameObject& parent, const std::string& name,
                               const FightUnitsData::Effect& look, const Vec3& localPosition) {
    GameObject& object = scene.CreateObject(name, &parent);
    object.transform().SetLocalPosition(localPosition);
    auto& effect = object.AddComponent<engine::ParticleSystem>();
    effect.SetDuration(look.duration);
    effect.SetLooping(look.looping);
    auto& style = object.AddComponent<engine::render::ParticleStyle>();
    style.SetColor(look.color);
    style.SetCount(look.count);
    style.SetSpeed(look.speed);
    style.SetSize(look.size);
    style.SetGravity(look.gravity);
    return effect;
}

// The look and the audio manager are captured by copy, so the template does not depend on the
// references passed in.
engine::TemplatePtr Lightning(const FightUnitsData::Lightning& look,
                              const std::shared_ptr<GameFrame::AudioDataManager>& audio) {
    return engine::MakeTemplate("Lightning", [look, audio](Scene& scene) -> GameObject& {
        GameObject& root = scene.CreateObject("Lightning");
        // Trail and explosion share one height above the root, so the burst goes off at the level
        // where the trail travels.
        engine::ParticleSystem& trail =
            Effect(scene, root, "Trail", look.trail, Vec3(0, look.height, 0));
        engine::ParticleSystem& explosion =
            Effect(scene, root, "Explosion", look.explosion, Vec3(0, look.height, 0));
        FightSystem::Effects::Lightning::Authoring authoring;
        authoring.audioDataManager = audio;
        authoring.trail = &trail;
        authoring.explosion = &explosion;
        authoring.moveToPointTime = look.moveToPointTime;
        authoring.lifeTime = look.lifeTime;
        root.AddComponent<FightSystem::Effects::Lightning>(authoring);

        auto& line = root.AddComponent<engine::LineRenderer>();
        line.SetWidth(look.boltWidth);
        line.SetColor(look.boltColor);
        FightSystem::Effects::LightningBolt::Authoring bolt;
        bolt.line = &line;
        // The bolt follows the same trail that the Lightning component was given, so both must
        // refer to this one object.
        bolt.trail = &trail;
        bolt.segments = look.boltSegments;
        bolt.jitter = look.boltJitter;
        bolt.height = look.height;
        root.AddComponent<FightSystem::Effects::LightningBolt>(bolt);
        return root;
    });
}

// Back and fill sit on separate children, so the fill can change its size without touching the
// back. No size is set here for either box.
void HealthBar(Scene& scene, GameObject& root, FightSystem::Monsters::Monster& monster,
               float height) {
    constexpr engine::Vec4 kGround{0.08f, 0.08f, 0.1f, 1.0f};
    constexpr engine::Vec4 kHealth{0.35f, 0.9f, 0.3f, 1.0f};
    GameObject& bar = scene.CreateObject("HealthBar", &root);
    bar.transform().SetLocalPosition({0.0f, height, 0.0f});
    GameObject& ground = scene.CreateObject("Ground", &bar);
    GameObject& health = scene.CreateObject("Health", &bar);
    FightSystem::Monsters::HealthBar::Authoring authoring;
    authoring.monster = &monster;
    authoring.back =
        &ground.AddComponent<engine::render::MeshRenderer>(engine::render::MeshShape::Box, kGround);
    authoring.fill =
        &health.AddComponent<engine::render::MeshRenderer>(engine::render::MeshShape::Box, kHealth);
    // Only the renderers are switched off. The bar object stays active, so the component on it can
    // turn them on later.
    authoring.back->SetEnabled(false);  // shown once the monster fights
    authoring.fill->SetEnabled(false);
    bar.AddComponent<FightSystem::Monsters::HealthBar>(authoring);
}

// Melee is the only kind tested for; any other value gets a projectile.
engine::ParticleSystem& AttackEffect(Scene& scene, GameObject& monster,
                                     MergeSystem::MonsterAttackType kind,
                                     const FightUnitsData& data) {
    return kind == MergeSystem::MonsterAttackType::Melee
               ? StrikeEffect(scene, monster, data.strike)
               : ProjectileEffect(scene, monster, data.projectile);
}

// Passes straight on to ArmyColor, so the way a mark is made is defined in one place.
void MarkArmy(Scene& scene, const FightSystem::Monsters::MonstersController& army,
              const engine::Vec4& color, float size) {
    FightSystem::ArmyColor::MarkArmy(scene, army, color, size);
}

}  // namespace content::fight_templates
