#pragma once

#include "engine/platform/Json.h"

namespace app {

class GameApp;

/// The game summary of the automation driver's "state" command. Every key is always present;
/// a part of the game that does not exist at the moment reads null.
class StateReport {
  public:
    explicit StateReport(GameApp& game) : game_(game) {}
    engine::Json Build();

  private:
    engine::Json Coins();
    engine::Json LocalCoins();
    engine::Json LevelIndex();
    engine::Json Page();
    engine::Json Phase();
    engine::Json Board();
    engine::Json BusyCells();
    /// The monster in the player's hand: its lift and the verdict of its target cell.
    engine::Json Drag();
    /// The army's totals on the board's main page, and the figures shown on their way there.
    engine::Json ArmyPower();
    engine::Json Shop();
    engine::Json EndPage();
    engine::Json RewardBreak();
    engine::Json NewMonsterPanel();
    engine::Json Tutorial();
    engine::Json Settings();
    engine::Json Sounds();
    engine::Json Haptics();

    GameApp& game_;
};

}  // namespace app
