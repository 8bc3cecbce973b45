/*
 * Sets up a fight between two characters from the test scene data in FightUnitsAssets.
 * BuildFightTestScene reads that data once and passes it to the builders, and the ground and both
 * fighters become children of one arena object. The ground comes first, so the nav mesh is built
 * before any army is set up. A fighter is then wired as a chain in which later parts take pointers
 * to earlier ones: character, vision area, monsters controller, and finally the army.
 */
#include "demo/FightTestScene.h"

#include <string>
#include <vector>

#include "catalogue/Constants.h"
#include "content/board/BoardAssets.h"
#include "content/fight/FightUnitTemplates.h"
#include "content/fight/FightUnitsAssets.h"
#include "demo/FightTestCharacter.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "fight/General/VisionArea.h"
#include "fight/Monsters/MonstersController.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vec3;
using engine::Vec4;
using engine::render::MeshRenderer;
using engine::render::MeshShape;

/// Height of a character's body, and of its head above its feet. [world units]
constexpr float kBodyHeight = 2.2f;

void BuildCamera(Scene& scene, const FightUnitsData::TestScene& data) {
    GameObject& object = scene.CreateObject("FightTestCamera");
    object.SetTag(engine::Camera::kMainCameraTag);
    object.transform().SetPosition(data.cameraPosition);
    object.transform().SetEulerAngles(data.cameraAngles);
    engine::Camera& camera = object.AddComponent<engine::Camera>();
    camera.SetMain(true);
    camera.SetFieldOfView(data.fieldOfView);
}

// The drawn box and the nav mesh source sit on one object and share its transform, so what is seen
// and what the nav mesh takes in have the same place and size.
GameObject& Block(Scene& scene, GameObject& parent, const std::string& name, const Vec3& centre,
                  const Vec3& size, const Vec4& color, engine::NavMeshSource::Kind kind) {
    GameObject& block = scene.CreateObject(name, &parent);
    block.transform().SetPosition(centre);
    block.transform().SetLocalScale(size);
    block.AddComponent<MeshRenderer>(MeshShape::Box, color);
    block.AddComponent<engine::NavMeshSource>(kind);
    return block;
}

void BuildGround(Scene& scene, GameObject& arena, const FightUnitsData::TestScene& data) {
    // The walkable box lies under the ground; the ground itself is drawn flat, so the marks
    // and shadows on it are drawn over it.
    GameObject& floor = scene.CreateObject("Floor", &arena);
    // Sunk by half its thickness so that its top face lies at y = 0: a floor 0.5 thick is centred
    // at -0.25.
    floor.transform().SetPosition(Vec3(0, -data.floorSize.y * 0.5f, 0));
    floor.transform().SetLocalScale(data.floorSize);
    floor.AddComponent<engine::NavMeshSource>(engine::NavMeshSource::Kind::Walkable);
    GameObject& ground = scene.CreateObject("Ground", &arena);
    ground.transform().SetLocalScale(Vec3(data.floorSize.x, 1, data.floorSize.z));
    ground.AddComponent<MeshRenderer>(MeshShape::Plane, data.floorColor);
    for (const Vec4& box : data.obstacles) {
        // An obstacle packs its centre on the ground into x and y, and its extent along x and z
        // into z and w. For example, (2, 3, 1, 4) is centred at x = 2, z = 3 and is 1 wide and 4
        // deep. Half the height as the centre's y stands it on the ground.
        Block(scene, arena, "Obstacle", Vec3(box.x, data.obstacleHeight * 0.5f, box.y),
              Vec3(box.z, data.obstacleHeight, box.w), data.obstacleColor,
              engine::NavMeshSource::Kind::Obstacle);
    }
    // Has to follow the floor and the obstacles, whose sources must exist when the mesh is built.
    scene.Service<engine::NavMesh>().Build();
}

// Shifts and scales the parts through their renderers, so the transforms of the body, head and
// nose stay at the character's feet and unscaled.
void BuildBody(Scene& scene, GameObject& root, const Vec4& color) {
    GameObject& body = scene.CreateObject("Body", &root);
    auto& torso = body.AddComponent<MeshRenderer>(MeshShape::Capsule, color);
    // The centre at 2.2 * 0.45 = 0.99 is half of the torso's height of 2.2 * 0.9 = 1.98, so the
    // torso starts at the feet.
    torso.SetOffset(Vec3(0, kBodyHeight * 0.45f, 0));
    torso.SetScale(Vec3(1.0f, kBodyHeight * 0.9f, 1.0f));
    auto& head = scene.CreateObject("Head", &body)
                     .AddComponent<MeshRenderer>(MeshShape::Sphere, Vec4(0.98f, 0.85f, 0.7f, 1));
    head.SetOffset(Vec3(0, kBodyHeight, 0));
    head.SetScale(Vec3(0.8f));
    auto& nose =
        scene.CreateObject("Nose", &body).AddComponent<MeshRenderer>(MeshShape::Cone, color);
    // The head's radius is 0.4, so a nose at 0.45 sticks out in front and shows which way the
    // character faces.
    nose.SetOffset(Vec3(0, kBodyHeight, 0.45f));
    nose.SetScale(Vec3(0.25f));
}

// Looks up a monster template for each soldier, keeping the army's order and its duplicates. A
// soldier whose kind and level the pool does not have, or whose data has no monster, is left out
// without a message, so the result can be shorter than the army or empty.
std::vector<engine::TemplatePtr> ArmyTemplates(Scene& scene,
                                               const std::vector<FightUnitsData::Soldier>& army) {
    const MergeSystem::MonsterPoolScrObj* pool = BoardAssets::Of(scene).MonsterPool();
    std::vector<engine::TemplatePtr> templates;
    for (const FightUnitsData::Soldier& soldier : army) {
        const MergeSystem::MonsterData* data = nullptr;
        if (pool->TryGetMonsterData(soldier.kind, soldier.level, data) && data->Monster()) {
            templates.push_back(data->Monster());
        }
    }
    return templates;
}

void BuildFighter(Scene& scene, GameObject& arena, const std::string& name,
                  const FightUnitsData::Fighter& fighter) {
    const FightUnitsAssets& assets = FightUnitsAssets::Of(scene);
    const FightUnitsData::Character& look = assets.Data().character;
    GameObject& root = scene.CreateObject(name, &arena);
    root.transform().SetPosition(fighter.position);
    root.transform().SetEulerAngles(Vec3(0, fighter.heading, 0));
    BuildBody(scene, root, fighter.color);

    // Filled in completely before AddComponent, because a component must not be given authoring
    // values once it has woken. That is why the cry effect is created first, at head height on the
    // root.
    FightSystem::Characters::Character::Authoring authoring;
    authoring.fightEvent = assets.FightEvent();
    authoring.cryParticle =
        &fight_templates::Effect(scene, root, "CryParticle", look.cry, Vec3(0, kBodyHeight, 0));
    authoring.rotateToPointTime = look.rotateToPointTime;
    authoring.fightPpreparingTime = look.fightPpreparingTime;
    auto& character = root.AddComponent<FightTestCharacter>(authoring);

    // A child of the root, so the trigger sphere travels with the character. The character tag is
    // put here, on the object that carries the collider.
    GameObject& sight = scene.CreateObject("VisionArea", &root);
    sight.SetTag(FightSystem::General::Constants::CHARACTER_TAG);
    auto& sphere = sight.AddComponent<engine::SphereCollider>(look.visionRadius);
    sphere.SetIsTrigger(true);
    auto& vision = sight.AddComponent<FightSystem::General::VisionArea>({&character, &sphere});

    FightSystem::Monsters::MonstersController::Authoring army;
    army.visionArea = &vision;
    army.lightningTemplate = assets.LightningTemplate();
    auto& controller = root.AddComponent<FightSystem::Monsters::MonstersController>(army);
    // Runs once the controller is on the root, and the marks follow when the army has been handed
    // over.
    character.SetupMonsters(ArmyTemplates(scene, fighter.army));
    fight_templates::MarkArmy(scene, controller, fighter.color, look.armyMarkSize);
}

}  // namespace

void BuildFightTestScene(Scene& scene) {
    const FightUnitsData::TestScene& data = FightUnitsAssets::Of(scene).Data().testScene;
    BuildCamera(scene, data);
    GameObject& arena = scene.CreateObject("FightArena");
    BuildGround(scene, arena, data);
    BuildFighter(scene, arena, "FirstCharacter", data.first);
    BuildFighter(scene, arena, "SecondCharacter", data.second);
}

}  // namespace content
