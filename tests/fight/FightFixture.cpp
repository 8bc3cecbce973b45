/*
 * Builds the objects the fight tests play with: templates for lightnings, damage texts and
 * monsters, characters with their armies, and a floor for navigation. The constructor makes the
 * arena and the shared templates first, because MakeCharacter and MonsterTemplate read them. Every
 * part is wired through an Authoring struct that holds pointers to other parts, so those are
 * created before the component that uses them. The lookup helpers at the end rely on the object
 * names and the component layout set up here.
 */
#include "tests/fight/FightFixture.h"

#include "catalogue/Constants.h"
#include "engine/core/Scene.h"
#include "engine/fx/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TextMesh.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "fight/Effects/Lightning.h"
#include "fight/General/VisionArea.h"
#include "fight/Monsters/MonstersController.h"
#include "fight/Player/PlayerController.h"
#include "units/DamageText.h"
#include "units/Monster.h"
#include "units/MonsterAnimatorController.h"

namespace fight_testing {
namespace {

using engine::GameObject;
using engine::Scene;
using FightSystem::Monsters::Monster;
using FightSystem::Monsters::MonsterAnimatorController;

// Puts each effect on a child object of its own, so it can be found by name, as the tests do with
// "Cry", or hidden apart from its parent.
engine::ParticleSystem& Effect(Scene& scene, const char* name, GameObject& parent) {
    return scene.CreateObject(name, &parent).AddComponent<engine::ParticleSystem>();
}

}  // namespace

FightFixture::FightFixture() {
    arena = &scene().CreateObject("Arena");
    // The builder captures nothing and works on the scene it is handed, so the template is not
    // tied to the scene that exists now. The 0.5 s flight and 1 s life used here are the numbers
    // the tests' timetables are built on.
    lightningTemplate = engine::MakeTemplate("Lightning", [](Scene& s) -> GameObject& {
        GameObject& root = s.CreateObject("Lightning");
        FightSystem::Effects::Lightning::Authoring authoring;
        authoring.trail = &Effect(s, "Trail", root);
        authoring.explosion = &Effect(s, "Explosion", root);
        authoring.moveToPointTime = kLightningFlight;
        authoring.lifeTime = kLightningLife;
        root.AddComponent<FightSystem::Effects::Lightning>(authoring);
        return root;
    });
    damageTextTemplate = engine::MakeTemplate("DamageText", [](Scene& s) -> GameObject& {
        GameObject& root = s.CreateObject("DamageText");
        FightSystem::Monsters::DamageText::Authoring authoring;
        authoring.damageText = &root.AddComponent<engine::TextMesh>();
        authoring.scaleTime = 0.1f;
        authoring.moveTime = 0.3f;
        authoring.endYPosition = 3.0f;
        root.AddComponent<FightSystem::Monsters::DamageText>(authoring);
        return root;
    });
}

engine::TemplatePtr FightFixture::MonsterTemplate(MergeSystem::MonsterAttackType kind,
                                                  float maxHealth, float damage,
                                                  const std::string& name) {
    // The template keeps a plain pointer to this entry. A deque leaves its elements in place when
    // more are added at the end, so earlier templates stay valid; a vector could move them. The
    // entries belong to the fixture, so a template must not be used after it is gone.
    entries_.emplace_back(MergeSystem::MonsterData(maxHealth, damage, nullptr, kind, name));
    const MergeSystem::MonsterDataScrObj* entry = &entries_.back();
    engine::TemplatePtr text = damageTextTemplate;
    std::shared_ptr<const GameFrame::RewardFlyingEvent> reward = rewardChannel;
    // Everything is captured by value because the builder outlives this call, and name is a
    // reference parameter. The text template and the reward channel are shared, not copied.
    return engine::MakeTemplate(name, [entry, text, name, reward](Scene& s) -> GameObject& {
        GameObject& root = s.CreateObject(name);
        GameObject& visual = s.CreateObject("Visual", &root);
        auto& animation = root.AddComponent<MonsterAnimatorController>(
            {&visual.AddComponent<engine::Animator>()});
        root.AddComponent<engine::BoxCollider>(engine::Vec3(1, 2, 1), engine::Vec3(0, 1, 0));
        auto& agent = root.AddComponent<engine::NavMeshAgent>();
        agent.SetSpeed(4.0f);
        agent.SetAcceleration(40.0f);
        agent.SetRadius(0.4f);
        // The agent starts switched off. A walkable mesh exists only in tests that call
        // BuildFloor.
        agent.SetEnabled(false);
        Monster::Authoring authoring;
        authoring.rewardFlyingEvent = reward;
        authoring.damageTextTemplate = text;
        authoring.agent = &agent;
        authoring.monsterData = entry;
        authoring.animatorController = &animation;
        authoring.visual = &visual;
        authoring.poofParticle = &Effect(s, "Poof", root);
        engine::ParticleSystem& attack = Effect(s, "Attack", root);
        // This effect starts hidden, unlike the poof and merge effects, which stay active.
        attack.gameObject().SetActive(false);
        authoring.attackParticle = &attack;
        authoring.mergeParticle = &Effect(s, "Merge", root);
        // Added last, since its authoring points to the agent, the animator controller and the
        // effects made above.
        root.AddComponent<Monster>(authoring);
        return root;
    });
}

// The order follows the pointers: the vision area needs the character, and the army controller
// needs the vision area. With player false the result is a TestCharacter, which tests may cast to;
// with player true it is a PlayerController, and such a cast would be invalid.
FightSystem::Characters::Character& FightFixture::MakeCharacter(const std::string& name,
                                                                const engine::Vec3& position,
                                                                bool player, float visionRadius) {
    GameObject& root = scene().CreateObject(name, arena);
    root.transform().SetPosition(position);
    FightSystem::Characters::Character::Authoring authoring;
    authoring.fightEvent = fightCounter;
    authoring.cryParticle = &Effect(scene(), "Cry", root);
    FightSystem::Player::PlayerController::Authoring playerAuthoring;
    // Copies the settings, so they must be complete before this line.
    playerAuthoring.character = authoring;
    FightSystem::Characters::Character& character =
        player ? static_cast<FightSystem::Characters::Character&>(
                     root.AddComponent<FightSystem::Player::PlayerController>(playerAuthoring))
               : root.AddComponent<TestCharacter>(authoring);

    // Vision() finds this child by its name, so the two must change together.
    GameObject& sight = scene().CreateObject("Vision", &root);
    sight.SetTag(FightSystem::General::Constants::CHARACTER_TAG);
    auto& sphere = sight.AddComponent<engine::SphereCollider>(visionRadius);
    sphere.SetIsTrigger(true);
    auto& vision = sight.AddComponent<FightSystem::General::VisionArea>({&character, &sphere});

    FightSystem::Monsters::MonstersController::Authoring army;
    army.visionArea = &vision;
    army.lightningTemplate = lightningTemplate;
    // Sits on the same object as the character, which is where Army() looks for it.
    root.AddComponent<FightSystem::Monsters::MonstersController>(army);
    return character;
}

// The floor is 1 high and centred at -0.5, so its top lies at y = 0. An obstacle is 2 wide and
// raised by 1 to stand on it: one given at (5, 0, 3) covers x from 4 to 6 and z from 2 to 4.
void FightFixture::BuildFloor(const std::vector<engine::Vec3>& obstacles) {
    GameObject& floor = scene().CreateObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.transform().SetLocalScale({40, 1, 40});
    floor.AddComponent<engine::NavMeshSource>(engine::NavMeshSource::Kind::Walkable);
    for (const engine::Vec3& at : obstacles) {
        GameObject& block = scene().CreateObject("Obstacle");
        block.transform().SetPosition(at + engine::Vec3(0, 1, 0));
        block.transform().SetLocalScale({2, 2, 2});
        block.AddComponent<engine::NavMeshSource>(engine::NavMeshSource::Kind::Obstacle);
    }
    // Built last, once the floor and all obstacles exist as sources. A failed assertion returns
    // from this function only, so the calling test would run on, marked as failed.
    ASSERT_TRUE(scene().Service<engine::NavMesh>().Build());
}

FightSystem::Monsters::MonstersController& FightFixture::Army(
    FightSystem::Characters::Character& character) {
    return *character.gameObject().GetComponent<FightSystem::Monsters::MonstersController>();
}

// Needs a character made by MakeCharacter, since the result of the search is used without a check.
FightSystem::General::VisionArea& FightFixture::Vision(
    FightSystem::Characters::Character& character) {
    return *character.transform().Find("Vision")->GetComponent<FightSystem::General::VisionArea>();
}

// Counts through Monsters(), not ActiveMonsters(), and at() checks the index, so a wrong one
// throws instead of reading past the end.
Monster& FightFixture::Member(FightSystem::Characters::Character& character, std::size_t index) {
    return *Army(character).Monsters().at(index);
}

Monster& FightFixture::SpawnLoose(const engine::TemplatePtr& monster,
                                  const engine::Vec3& position) {
    // The quaternion is written with w first, so (1, 0, 0, 0) means no rotation.
    GameObject& copy = scene().Instantiate(monster, position, engine::Quat(1, 0, 0, 0), arena);
    return *copy.GetComponent<Monster>();
}

std::vector<GameObject*> FightFixture::ArenaObjects(const std::string& prefix) const {
    std::vector<GameObject*> found;
    for (GameObject* child : arena->transform().Children()) {
        // Skips objects already marked for destruction, which may still be listed as children.
        // Searching backward from position 0 can match only at the start: "Lightning" finds
        // "Lightning2" but not "BigLightning", and an empty prefix finds everything. Only direct
        // children of the arena are looked at.
        if (!child->IsPendingDestroy() && child->Name().rfind(prefix, 0) == 0) {
            found.push_back(child);
        }
    }
    return found;
}

}  // namespace fight_testing
