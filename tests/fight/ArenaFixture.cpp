/*
 * Builds a whole fight arena in code, with the templates, versus panel, zone, camera rig and
 * player wired together as the fight driver expects them. BuildArena comes first and leaves the
 * driver's object inactive. A test then calls Configure to choose the enemies, and StartFight to
 * pass that configuration to the driver along with the player's monsters. The same fight event
 * goes to the panel, the zone, the characters and the driver, so they all work on one shared
 * channel.
 */
#include "tests/fight/ArenaFixture.h"

#include "catalogue/Constants.h"
#include "engine/core/Scene.h"
#include "engine/fx/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/OffScreenIndicator.h"
#include "engine/ui/RectTransform.h"
#include "fight/CameraControl/CameraFollow.h"
#include "fight/CameraControl/CameraOffsetControl.h"
#include "fight/FightSystem.h"
#include "fight/General/VisionArea.h"
#include "fight/Monsters/MonstersController.h"
#include "fight/Pickups/Heart.h"
#include "fight/Player/AnimatorController.h"
#include "fight/Player/PlayerController.h"
#include "fight/StartFightAnimation/FightPanel.h"
#include "fight/Zone/BattleRoyale.h"
#include "units/Monster.h"

namespace fight_testing {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vec3;

/// The vision sphere, army controller and cry effect of a character on its root.
engine::ParticleSystem& FighterParts(Scene& scene, GameObject& root,
                                     FightSystem::Characters::Character& character,
                                     const engine::TemplatePtr& lightning, float radius) {
    GameObject& sight = scene.CreateObject("Vision", &root);
    sight.SetTag(FightSystem::General::Constants::CHARACTER_TAG);
    auto& sphere = sight.AddComponent<engine::SphereCollider>(radius);
    // As a trigger the sphere reports what enters it without pushing bodies away.
    sphere.SetIsTrigger(true);
    auto& vision = sight.AddComponent<FightSystem::General::VisionArea>();
    vision.Configure({&character, &sphere});
    FightSystem::Monsters::MonstersController::Authoring army;
    army.visionArea = &vision;
    army.lightningTemplate = lightning;
    root.AddComponent<FightSystem::Monsters::MonstersController>().Configure(army);
    // Only the cry effect is returned, because the caller has to put it into the character's own
    // authoring; the other parts are already configured and stay on the object.
    return scene.CreateObject("Cry", &root).AddComponent<engine::ParticleSystem>();
}

// The animator has to be added first, since the controller takes it when it is constructed.
AnimatorController& Animation(GameObject& root) {
    auto& animator = root.AddComponent<engine::Animator>();
    return root.AddComponent<AnimatorController>({animator});
}

}  // namespace

void ArenaFixture::BuildArena(const Options& options) {
    if (options.withFloor) {
        BuildFloor();
    }
    // This is the same channel object that the player and the driver get below, so whichever of
    // them raises it is counted here.
    gameFinished.OnGameFinished.Add(static_cast<const void*>(this), "Count", [this](bool isWin) {
        (isWin ? wins : losses) += 1;
        finishTimes.push_back(Now());
    });
    // The builder creates its objects in the scene it is given, so each heart gets its own trigger
    // and visual.
    heartTemplate = engine::MakeTemplate("Heart", [](Scene& s) -> GameObject& {
        GameObject& root = s.CreateObject("Heart");
        auto& trigger = root.AddComponent<engine::SphereCollider>(0.8f);
        trigger.SetIsTrigger(true);
        FightSystem::Heart::Authoring authoring;
        authoring.pickup.collider = &trigger;
        authoring.pickup.visual = &s.CreateObject("Visual", &root);
        authoring.pickup.value = 30;
        root.AddComponent<FightSystem::Heart>(authoring);
        return root;
    });
    // The enemy template is kept in a member and outlives this call, while the options may be a
    // temporary, as in BuildArena(). The builder therefore captures copies of the two numbers.
    const float enemySpeed = options.enemySpeed;
    const float enemyVision = options.enemyVision;
    enemyTemplate =
        engine::MakeTemplate("Enemy", [this, enemySpeed, enemyVision](Scene& s) -> GameObject& {
            GameObject& root = s.CreateObject("Enemy");
            // Enemies() casts to this type, so the template must go on making it.
            auto& enemy = root.AddComponent<TestEnemy>();
            auto& agent = root.AddComponent<engine::NavMeshAgent>();
            agent.SetSpeed(enemySpeed);
            // High enough that the default speed of 3 is reached in about 3 / 100 = 0.03 seconds,
            // so start-up hardly affects timings.
            agent.SetAcceleration(100.0f);
            root.AddComponent<engine::ui::OffScreenIndicator>();
            TestEnemy::Authoring authoring;
            authoring.character.fightEvent = fightCounter;
            authoring.character.cryParticle =
                &FighterParts(s, root, enemy, lightningTemplate, enemyVision);
            authoring.agent = &agent;
            authoring.animationController = &Animation(root);
            // Read through the fixture when the builder runs, not when the template is made, so
            // the heart template must be set by then.
            authoring.heartTemplate = heartTemplate;
            authoring.scaleTime = 0.5f;
            authoring.cryTime = 1.0f;
            enemy.Configure(authoring);
            return root;
        });

    // The versus panel on a screen canvas.
    GameObject& canvas = scene().CreateObject("Canvas");
    canvas.AddComponent<engine::ui::RectTransform>();
    canvas.AddComponent<engine::ui::Canvas>();
    // Places a billet by its offset from the canvas centre. On the default canvas, 1080 units
    // wide, half the width is 540, so -600 and 600 put the two just outside the left and right
    // edges.
    auto billet = [&](const char* name, float x) {
        GameObject& object = scene().CreateObject(name, &canvas);
        engine::ui::RectTransform::Ensure(object).SetAnchoredPosition({x, 0});
        return &object;
    };
    playerBillet = billet("PlayerBillet", -600);
    enemyBillet = billet("EnemyBillet", 600);
    GameObject& versus = scene().CreateObject("Versus", &canvas);
    engine::ui::RectTransform::Ensure(versus);
    FightSystem::StartFightAnimation::FightPanel::Authoring look;
    look.playerbillet.rectTransform = playerBillet->GetComponent<engine::ui::RectTransform>();
    look.enemyBillet.rectTransform = enemyBillet->GetComponent<engine::ui::RectTransform>();
    look.versusImage = &versus.AddComponent<engine::ui::Image>();
    look.fightEvent = fightCounter;
    panel = &canvas.AddComponent<FightSystem::StartFightAnimation::FightPanel>(look);
    GameObject& stick = scene().CreateObject("Joystick", &canvas);
    stick.AddComponent<engine::ui::RectTransform>().SetSizeDelta({300, 300});
    stick.AddComponent<engine::ui::Image>();
    joystick = &stick.AddComponent<engine::ui::Joystick>();
    stick.SetActive(false);

    // The fight driver's object with the zone, the player's character and the camera rig.
    driverObject = &scene().CreateObject("FightPhase", arena);
    // Hidden before anything is added to it, so the driver, zone, rig and player below can be
    // created one by one and refer to each other before they wake. Activating it earlier would
    // wake them with references still unset.
    driverObject->SetActive(false);
    driver = &driverObject->AddComponent<FightSystem::FightSystem>();
    FightSystem::BattleRoyale::Authoring area;
    area.fightEvent = fightCounter;
    area.startRadius = options.zoneRadius;
    area.speed = options.zoneSpeed;
    area.minRadius = 1.0f;
    zone =
        &scene().CreateObject("Zone", driverObject).AddComponent<FightSystem::BattleRoyale>(area);

    // The rig's two point at each other; the driver's object is hidden, so both wake configured.
    GameObject& rig = scene().CreateObject("CameraOffset", driverObject);
    GameObject& cameraObject = scene().CreateObject("FightCamera", &rig);
    cameraObject.AddComponent<engine::Camera>().SetMain(true);
    auto& offset = rig.AddComponent<FightSystem::CameraControl::CameraOffsetControl>();
    camera = &cameraObject.AddComponent<FightSystem::CameraControl::CameraFollow>();
    offset.Configure({camera, 0.5f});
    camera->Configure({&offset, 60.0f, 0.9f});
    GameObject& point = scene().CreateObject("CameraPoint", driverObject);
    // With the player at the origin this is (0, 14, -10), above and behind the character.
    // WireDriver looks the object up by its name, so the two must agree.
    point.transform().SetPosition(options.playerAt + Vec3(0, 14, -10));
    point.transform().SetEulerAngles({50, 0, 0});

    GameObject& root = scene().CreateObject("Player", driverObject);
    root.SetTag("Player");
    root.transform().SetPosition(options.playerAt);
    player = &root.AddComponent<FightSystem::Player::PlayerController>();
    // The box is 1.8 high and its centre is raised by half of that, so it spans y from 0 to 1.8
    // and stands on the root's position.
    root.AddComponent<engine::BoxCollider>(Vec3(0.8f, 1.8f, 0.8f), Vec3(0, 0.9f, 0));
    auto& body = root.AddComponent<engine::Rigidbody>();
    FightSystem::Player::PlayerController::Authoring authoring;
    authoring.character.fightEvent = fightCounter;
    // The player always sees as far as kVisionRadius; the enemyVision option changes the enemies
    // alone.
    authoring.character.cryParticle =
        &FighterParts(scene(), root, *player, lightningTemplate, kVisionRadius);
    authoring.gameIsFinishedEvent = gameFinishedChannel;
    authoring.joystick = joystick;
    authoring.playerAnimationController = &Animation(root);
    authoring.cameraFollow = camera;
    authoring.rigidbody = &body;
    player->Configure(authoring);

    // Kept because WireDriver runs again in StartFight, when the caller's options may be gone. It
    // has to be stored before the call below, which reads the enemy offset from it.
    options_ = options;
    WireDriver();
}

// Collects the fixture's current members into one authoring and configures the driver with it. It
// runs at the end of BuildArena and again in StartFight, because Configure replaces the
// configuration pointer in between and the driver would otherwise keep the earlier one.
void ArenaFixture::WireDriver() {
    FightSystem::FightSystem::Authoring wiring;
    wiring.gameIsFinishedEvent = gameFinishedChannel;
    wiring.levelConfiguration = configuration;
    wiring.fightEvent = fightCounter;
    wiring.enemyTemplate = enemyTemplate;
    wiring.battleRoyale = zone;
    wiring.minEnemyOffset = options_.minEnemyOffset;
    wiring.playerCharacter = player;
    wiring.cameraPoint = driverObject->transform().Find("CameraPoint");
    wiring.cameraFollow = camera;
    driver->Configure(wiring);
}

// Turns each inner list into one enemy: {{a, b}, {}} gives a first enemy with two monsters and a
// second with none. The lists are taken by value and moved on. Only the fixture's pointer changes
// here; the driver gets the new configuration at the next WireDriver call.
void ArenaFixture::Configure(std::vector<std::vector<engine::TemplatePtr>> armies, bool startLevel,
                             const Vec3& position, const Vec3& rotation) {
    std::vector<EnemyStruct> enemies;
    for (auto& army : armies) {
        enemies.push_back(EnemyStruct{std::move(army)});
    }
    configuration = std::make_shared<const LevelConfiguration>(std::move(enemies), startLevel,
                                                               position, rotation);
}

void ArenaFixture::StartFight(const std::vector<engine::TemplatePtr>& playerArmy) {
    // Must come before StartState, so that the driver starts with the configuration the test chose
    // last.
    WireDriver();
    std::vector<FightSystem::Monsters::Monster*> board;
    for (const engine::TemplatePtr& source : playerArmy) {
        // Board monsters stand outside the arena and stay where they are.
        GameObject& monster =
            scene().Instantiate(source, Vec3(0, 0, -60), engine::Quat(1, 0, 0, 0));
        // Board monsters are handed over inactive, one for each template and in the same order; an
        // empty army gives an empty board.
        monster.SetActive(false);
        // A template without a Monster component would put a null pointer on the board.
        board.push_back(monster.GetComponent<FightSystem::Monsters::Monster>());
    }
    driver->StartState(board);
}

std::vector<TestEnemy*> ArenaFixture::Enemies() const {
    std::vector<TestEnemy*> enemies;
    for (FightSystem::Eneny::Enemy* enemy : driver->Enemies()) {
        // The cast is not checked at run time. It holds as long as the driver's enemies come from
        // the template built above, and a test that swaps in another enemy type must not call
        // this. The list is a fresh copy, but the enemies still belong to the scene.
        enemies.push_back(static_cast<TestEnemy*>(enemy));
    }
    return enemies;
}

}  // namespace fight_testing
