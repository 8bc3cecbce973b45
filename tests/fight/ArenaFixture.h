#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "fight/Eneny/Enemy.h"
#include "fight/LevelConfiguration.h"
#include "frame/events/GameIsFinishedEvent.h"
#include "tests/fight/FightFixture.h"

namespace engine::ui {
class Joystick;
}
namespace FightSystem {
class BattleRoyale;
class FightSystem;
}  // namespace FightSystem
namespace FightSystem::CameraControl {
class CameraFollow;
}
namespace FightSystem::Player {
class PlayerController;
}
namespace FightSystem::StartFightAnimation {
class FightPanel;
}

namespace fight_testing {

/// An enemy whose loss a test can call, as the zone and a lost fight do.
class TestEnemy : public FightSystem::Eneny::Enemy {
  public:
    using Enemy::LoseFight;
};

/// The arena of one level: a 40 by 40 floor with its nav mesh, the fight driver's object
/// (inactive until the fight starts) with the zone, the player's character with its joystick
/// and camera rig, the versus panel, and an enemy template, with numbers the tests choose.
class ArenaFixture : public FightFixture {
  protected:
    struct Options {
        float zoneRadius = 20.0f;
        float zoneSpeed = 0.0f;
        float enemySpeed = 3.0f;
        float enemyVision = kVisionRadius;
        engine::Vec3 playerAt{0.0f};
        float minEnemyOffset = 5.0f;
        bool withFloor = true;
    };

    /// Builds everything; the fight starts with StartFight.
    void BuildArena(const Options& options);
    void BuildArena() { BuildArena(Options{}); }
    /// A level configuration of enemies, each with the given army.
    void Configure(std::vector<std::vector<engine::TemplatePtr>> armies, bool startLevel = false,
                   const engine::Vec3& position = engine::Vec3(0.0f),
                   const engine::Vec3& rotation = engine::Vec3(0.0f));
    /// Switches to the fight with the player's army made from these templates.
    void StartFight(const std::vector<engine::TemplatePtr>& playerArmy);
    std::vector<TestEnemy*> Enemies() const;
    /// Hands the driver its references (the configuration as it is now).
    void WireDriver();
    /// Counts the raises of the game-finished channel, with their outcome.
    int Wins() const { return wins; }
    int Losses() const { return losses; }
    float Now() { return scene().Clock().RealTime(); }

    std::shared_ptr<GameFrame::GameIsFinishedEvent> gameFinishedChannel =
        std::make_shared<GameFrame::GameIsFinishedEvent>();
    GameFrame::GameIsFinishedEvent& gameFinished = *gameFinishedChannel;
    std::shared_ptr<const LevelConfiguration> configuration;
    engine::TemplatePtr enemyTemplate;
    engine::TemplatePtr heartTemplate;
    engine::GameObject* driverObject = nullptr;
    FightSystem::FightSystem* driver = nullptr;
    FightSystem::BattleRoyale* zone = nullptr;
    FightSystem::Player::PlayerController* player = nullptr;
    engine::ui::Joystick* joystick = nullptr;
    FightSystem::CameraControl::CameraFollow* camera = nullptr;
    FightSystem::StartFightAnimation::FightPanel* panel = nullptr;
    engine::GameObject* playerBillet = nullptr;
    engine::GameObject* enemyBillet = nullptr;
    int wins = 0;
    int losses = 0;
    /// Real time of each raise of the game-finished channel.
    std::vector<float> finishTimes;

  private:
    Options options_;
};

}  // namespace fight_testing
