#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/tween/Tween.h"

class LevelConfiguration;
namespace engine {
class Camera;
class GameObject;
}  // namespace engine
namespace GameFrame {
class AudioDataManager;
class GameIsFinishedEvent;
}  // namespace GameFrame

namespace FightSystem {

class BattleRoyale;
class FightEvent;
namespace CameraControl {
class CameraFollow;
}
namespace Characters {
class Character;
}
namespace Eneny {
class Enemy;
}
namespace Monsters {
class Monster;
}

/// The fight driver of a level. At the switch from the board it gives the board's monsters to
/// the player's character as its army, makes the level's enemies at random walkable points of
/// the zone's spawn ring, places the fight camera, hides the enemies' indicators during the
/// player's fights, and raises the win a short real time after the last enemy died.
///
/// Its object holds the arena (zone, player's character, pickups, camera rig) and stays
/// inactive during the board phase.
class FightSystem : public engine::Component {
  public:
    static constexpr int kMaxSpawnDraws = 1000;
    /// How far the fallback looks around the last spawn candidate, in zone radii.
    static constexpr float kFallbackSearchRadii = 1.0f;
    static constexpr float kSpawnSearchDistance = 0.5f;  ///< [world units]

    /// The zone and the player's character are required; without any other reference that
    /// part is left out.
    struct Authoring {
        std::shared_ptr<GameFrame::GameIsFinishedEvent> gameIsFinishedEvent;
        float winDelay = 2.0f;  ///< From the last enemy's death to the win. [s of real time, >= 0]
        std::shared_ptr<const LevelConfiguration> levelConfiguration;
        std::shared_ptr<GameFrame::AudioDataManager> audioDataManager;
        std::shared_ptr<FightEvent> fightEvent;
        engine::TemplatePtr enemyTemplate;  ///< The enemy character, with an Enemy on its root.
        engine::Ref<BattleRoyale> battleRoyale;
        /// Margin kept free of enemies at the inner and outer edge of the spawn ring.
        float minEnemyOffset = 5.0f;  ///< [world units, >= 0]
        engine::Ref<Characters::Character> playerCharacter;
        engine::Ref<engine::GameObject> cameraPoint;  ///< Where the fight camera starts.
        engine::Ref<CameraControl::CameraFollow> cameraFollow;
    };
    void Configure(const Authoring& authoring);

    /// Starts the fight phase with the board's monsters.
    void StartState(const std::vector<Monsters::Monster*>& playerMonsters);

    /// Every enemy made in this level, dead ones included.
    std::vector<Eneny::Enemy*> Enemies() const;
    /// Enemies made and not yet dead.
    std::int32_t EnemyCount() const { return _enemyCount; }
    Characters::Character* PlayerCharacter() const { return _playerCharacter.Get(); }
    BattleRoyale* Zone() const { return _battleRoyale.Get(); }

    void OnDisable() override;

  private:
    void InitializeLevel(const std::vector<Monsters::Monster*>& playerMonsters);
    void MakeEnemy(const std::vector<engine::TemplatePtr>& army);
    engine::Vec3 SpawnPoint() const;
    void DisableTargets();
    void ActivateTargets();
    void SetTargetsEnabled(bool enabled);
    void SetupCamera();
    void TakeMainCameraRole();
    void EnemyDeath();
    void Win();
    void RaiseWin();

    std::shared_ptr<GameFrame::GameIsFinishedEvent> _gameIsFinishedEvent;
    float _winDelay = 2.0f;
    std::shared_ptr<const LevelConfiguration> _levelConfiguration;
    std::shared_ptr<GameFrame::AudioDataManager> _audioDataManager;
    std::shared_ptr<FightEvent> _fightEvent;
    engine::TemplatePtr _enemyTemplate;
    engine::Ref<BattleRoyale> _battleRoyale;
    float _minEnemyOffset = 5.0f;
    engine::Ref<Characters::Character> _playerCharacter;
    engine::Ref<engine::GameObject> _cameraPoint;
    engine::Ref<CameraControl::CameraFollow> _cameraFollow;
    std::vector<engine::Ref<Eneny::Enemy>> _enemies;
    std::int32_t _enemyCount = 0;
    /// The pending win; it belongs to this driver, so unloading the level cancels it.
    engine::Tween _winCall;
    /// The board's camera, which hands the main role to the fight camera until the level goes.
    engine::Ref<engine::Camera> _boardCamera;
};

}  // namespace FightSystem
