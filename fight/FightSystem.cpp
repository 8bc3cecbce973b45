/*
 * Runs a level's fight phase, from the switch away from the board to the win. StartState builds
 * the walkable mesh, activates the arena, swaps cameras, gives the player its army, makes the
 * enemies and places the fight camera. After that, callbacks drive it: the player's fight events
 * switch the enemies' indicators, and each enemy's death lowers _enemyCount until zero schedules
 * the win. OnDisable resets the shared fight count, drops the player's subscriptions, cancels the
 * pending win and turns the board's camera back on.
 */
#include "fight/FightSystem.h"

#include <optional>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/Camera.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/OffScreenIndicator.h"
#include "fight/CameraControl/CameraFollow.h"
#include "fight/Characters/Character.h"
#include "fight/Eneny/Enemy.h"
#include "fight/FightEvent.h"
#include "fight/LevelConfiguration.h"
#include "fight/Zone/BattleRoyale.h"
#include "frame/events/GameIsFinishedEvent.h"
#include "frame/sound/AudioDataManager.h"

namespace FightSystem {
namespace {

std::string Describe(const engine::Vec3& point) {
    return "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ", " +
           std::to_string(point.z) + ")";
}

}  // namespace

void FightSystem::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.battleRoyale && authoring.playerCharacter,
                  "FightSystem: no zone or no player's character");
    // A negative offset would let SpawnPoint aim outside the zone: radius 50 and offset -5 reach
    // 55 - 2.5 = 52.5.
    ENGINE_ASSERT(authoring.winDelay >= 0.0f && authoring.minEnemyOffset >= 0.0f,
                  "FightSystem: negative win delay or enemy offset");
    _gameIsFinishedEvent = authoring.gameIsFinishedEvent;
    _winDelay = authoring.winDelay;
    _levelConfiguration = authoring.levelConfiguration;
    _audioDataManager = authoring.audioDataManager;
    _fightEvent = authoring.fightEvent;
    _enemyTemplate = authoring.enemyTemplate;
    _battleRoyale = authoring.battleRoyale;
    _minEnemyOffset = authoring.minEnemyOffset;
    _playerCharacter = authoring.playerCharacter;
    _cameraPoint = authoring.cameraPoint;
    _cameraFollow = authoring.cameraFollow;
}

// Builds a new list on each call and skips references whose enemy no longer exists, so it can be
// shorter than the number of enemies made.
std::vector<Eneny::Enemy*> FightSystem::Enemies() const {
    std::vector<Eneny::Enemy*> enemies;
    for (const engine::Ref<Eneny::Enemy>& enemy : _enemies) {
        if (Eneny::Enemy* live = enemy.Get()) {
            enemies.push_back(live);
        }
    }
    return enemies;
}

// The mesh must be built before InitializeLevel, because SpawnPoint samples it for each enemy.
void FightSystem::StartState(const std::vector<Monsters::Monster*>& playerMonsters) {
    // The arena's floor and obstacles are fixed for the level: the mesh is built once, here.
    scene().Service<engine::NavMesh>().Build();
    gameObject().SetActive(true);
    TakeMainCameraRole();
    InitializeLevel(playerMonsters);
    SetupCamera();
    if (_audioDataManager != nullptr) {
        _audioDataManager->PlayBattleStart();
    }
}

// Turns the current main camera off only when the follow rig has a camera of its own to take over;
// otherwise the picture would be lost. The disabled camera is remembered so that OnDisable can
// turn it on again.
void FightSystem::TakeMainCameraRole() {
    const CameraControl::CameraFollow* follow = _cameraFollow.Get();
    const engine::Camera* fightCamera =
        follow ? follow->gameObject().GetComponent<engine::Camera>() : nullptr;
    engine::Camera* shown = engine::Camera::Main(scene());
    if (fightCamera != nullptr && shown != nullptr && shown != fightCamera) {
        _boardCamera.Reset(shown);
        shown->SetEnabled(false);
    }
}

void FightSystem::InitializeLevel(const std::vector<Monsters::Monster*>& playerMonsters) {
    if (Characters::Character* player = _playerCharacter.Get()) {
        player->SetupMonsters(playerMonsters);
        player->OnStartFight.Add(this, &FightSystem::DisableTargets);
        player->OnWinFight.Add(this, &FightSystem::ActivateTargets);
    }
    if (_levelConfiguration == nullptr || !_enemyTemplate) {
        return;
    }
    for (const EnemyStruct& entry : _levelConfiguration->Enemies()) {
        MakeEnemy(entry.monsters);
    }
}

void FightSystem::MakeEnemy(const std::vector<engine::TemplatePtr>& army) {
    engine::Vec3 position = SpawnPoint();
    const bool startLevel = _levelConfiguration->IsStartLevel();
    if (startLevel) {
        position = _levelConfiguration->StartPositionForChar();
    }
    engine::GameObject& copy =
        scene().Instantiate(_enemyTemplate, position, engine::Quat(1, 0, 0, 0), &gameObject());
    auto* enemy = copy.GetComponent<Eneny::Enemy>();
    // A copy without an Enemy is neither listed nor counted, so the win does not wait for it.
    if (enemy == nullptr) {
        return;
    }
    if (startLevel) {
        copy.transform().SetEulerAngles(_levelConfiguration->StartRotationForChar());
        enemy->SetIdel();
    }
    enemy->SetBattleRoyale(_battleRoyale.Get());
    enemy->SetupMonsters(army);
    enemy->OnDeath.Add(this, &FightSystem::EnemyDeath);
    _enemies.emplace_back(enemy);
    ++_enemyCount;
}

// Draws a point in a disc shrunk by the offset, then pushes it outward by half the offset, which
// leaves half the offset free at the centre and at the rim. With radius 50 and offset 5, a drawn
// length of up to 45 ends between 2.5 and 47.5 from the centre.
engine::Vec3 FightSystem::SpawnPoint() const {
    const float radius = _battleRoyale ? _battleRoyale->CurrentRadius() : 0.0f;
    const engine::NavMesh& mesh = scene().Service<engine::NavMesh>();
    engine::Vec3 candidate{0.0f};
    for (int draw = 0; draw < kMaxSpawnDraws; ++draw) {
        const engine::Vec2 disc = engine::Random::Global().InsideUnitCircle();
        const float ringRadius = radius - _minEnemyOffset;
        const engine::Vec3 p(disc.x * ringRadius, 0.0f, disc.y * ringRadius);
        const float length = glm::length(p);
        // A draw exactly at the centre has no direction to push along, and dividing by its length
        // would give NaN.
        candidate = length > 0.0f ? p + p / length * (_minEnemyOffset * 0.5f) : p;
        if (const auto hit = mesh.SamplePosition(candidate, kSpawnSearchDistance)) {
            return hit->position;
        }
    }
    // The mesh offers nothing near the ring: take the walkable point nearest to the last draw.
    const auto nearest = mesh.SamplePosition(candidate, radius * kFallbackSearchRadii);
    // If even the wide search finds nothing, the last draw is used as it is, so the result is not
    // certain to be walkable.
    const engine::Vec3 point = nearest ? nearest->position : candidate;
    engine::Log::Warning("Fight System found no walkable spawn point on the ring, spawns at " +
                         Describe(point));
    return point;
}

void FightSystem::SetupCamera() {
    CameraControl::CameraFollow* follow = _cameraFollow.Get();
    if (follow == nullptr) {
        return;
    }
    if (const engine::GameObject* point = _cameraPoint.Get()) {
        follow->SetPosition(point->transform().Position(), point->transform().Rotation());
    }
    follow->SetBattleArea(_battleRoyale.Get());
}

void FightSystem::DisableTargets() {
    SetTargetsEnabled(false);
}

void FightSystem::ActivateTargets() {
    SetTargetsEnabled(true);
}

void FightSystem::SetTargetsEnabled(bool enabled) {
    for (Eneny::Enemy* enemy : Enemies()) {
        if (engine::ui::OffScreenIndicator* target = enemy->Target()) {
            target->SetEnabled(enabled);
        }
    }
}

void FightSystem::EnemyDeath() {
    if (--_enemyCount == 0) {
        Win();
    }
}

// Unsubscribes first, so that a further death report cannot take the count below zero. The delayed
// call captures this driver, which is why its handle is kept in _winCall for OnDisable to kill.
void FightSystem::Win() {
    for (Eneny::Enemy* enemy : Enemies()) {
        enemy->OnDeath.Remove(this, &FightSystem::EnemyDeath);
    }
    _winCall = engine::TweenRunner::Of(scene())
                   .DelayedCall(
                       _winDelay, [this] { RaiseWin(); }, engine::TweenTime::Real)
                   .SetTarget(*this);
}

void FightSystem::RaiseWin() {
    // A level already lost (the player's army died) is not won afterwards.
    const Characters::Character* player = _playerCharacter.Get();
    // Checked when the delay ends, not when it starts: with a delay of 2 s, a player who dies 1 s
    // after the last enemy gets no win.
    if (_gameIsFinishedEvent != nullptr && player != nullptr && player->IsAlife()) {
        _gameIsFinishedEvent->Raise(true);
    }
}

void FightSystem::OnDisable() {
    // The count lives in a shared asset, so fights cut off by the unload would otherwise still be
    // counted in the next level.
    if (_fightEvent != nullptr) {
        _fightEvent->ResetValues();
    }
    if (Characters::Character* player = _playerCharacter.Get()) {
        player->OnStartFight.Remove(this, &FightSystem::DisableTargets);
        player->OnWinFight.Remove(this, &FightSystem::ActivateTargets);
    }
    _winCall.Kill();
    if (engine::Camera* board = _boardCamera.Get()) {
        board->SetEnabled(true);
    }
    _boardCamera.Reset();
}

}  // namespace FightSystem
