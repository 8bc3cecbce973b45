#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/save/MonsterSave.h"
#include "catalogue/MonsterDataScrObj.h"
#include "catalogue/MonsterPoolScrObj.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "tests/board/BoardFixture.h"

namespace engine {
class Camera;
class GameObject;
class ParticleSystem;
}  // namespace engine
namespace FightSystem::Monsters {
class Monster;
}
namespace GameFrame {
class AudioDataManager;
class ScoreData;
}  // namespace GameFrame
namespace MergeSystem {
class MonstersContainer;
class PointsDragController;
class StartMonstersCreator;
}  // namespace MergeSystem
namespace MergeSystem::Cells {
class Point;
class PointsContainer;
}  // namespace MergeSystem::Cells

namespace board_testing {

/// A record as "Kind level@x,z".
std::string Describe(const MonsterSave& record);

/// A catalogue of both kinds, levels 0 to 9, whose monsters can be picked up: each template
/// holds a Monster and a box collider on the "Monster" layer. Health is 10 × (level + 1) plus a
/// half, damage level + 1.
class PlayCatalogue : public TestCatalogue {
  public:
    PlayCatalogue();
};

/// A board fixture with what the board phase stands on: a main camera looking down on a 3 × 3
/// grid (spacing 2, centred on the origin), a floor on the "Floor" layer, cells with markers
/// carrying both effects, the coins and a sound catalogue.
class BoardPlayFixture : public BoardFixture {
  protected:
    static constexpr int kCells = 3;
    static constexpr float kSpacing = 2.0f;

    BoardPlayFixture();
    ~BoardPlayFixture() override;
    void TearDown() override;

    /// What BuildBoard made.
    struct Board {
        engine::GameObject* root = nullptr;
        MergeSystem::Cells::PointsContainer* points = nullptr;
        MergeSystem::MonstersContainer* monsters = nullptr;
        MergeSystem::PointsDragController* drag = nullptr;
    };
    struct BoardOptions {
        bool dragCatalogue = true;  ///< Whether the drag controller gets the catalogue.
        /// Called while the board object is built, after the grid and before the contents:
        /// where the starting-army creator goes.
        std::function<void(engine::GameObject&)> beforeContents;
    };
    /// Builds the camera, the floor and the board object (grid, grid lookup, board contents,
    /// drag controller) as a level template would, in that order.
    Board BuildBoard(const BoardOptions& options);
    Board BuildBoard() { return BuildBoard(BoardOptions{}); }

    MergeSystem::Cells::Point& Cell(int x, int z) const;
    /// The monster object standing on a cell (a child of the cell), or null.
    FightSystem::Monsters::Monster* MonsterOn(int x, int z) const;
    /// The cells that are busy, as "x,z", x outer and z inner.
    std::vector<std::string> BusyCells() const;
    /// The cell's merge and purchase effects.
    engine::ParticleSystem& MergeEffect(int x, int z) const;
    engine::ParticleSystem& NewMonsterEffect(int x, int z) const;

    /// The screen point of a world position, through the main camera.
    engine::Vec2 ScreenOf(const engine::Vec3& world) const;
    engine::Vec2 CellScreen(int x, int z) const;
    /// Presses at from, moves to to over a few frames and releases there.
    void Drag(const engine::Vec2& from, const engine::Vec2& to);
    void PointerDown(const engine::Vec2& at);
    void PointerUp(const engine::Vec2& at);

    /// The records of the model, as "Kind level@x,z".
    static std::vector<std::string> Records();
    /// The records the save file holds now, in the same form; empty without a file.
    static std::vector<std::string> FileRecords();

    PlayCatalogue catalogue;
    std::shared_ptr<GameFrame::ScoreData> scoreData;
    std::shared_ptr<GameFrame::AudioDataManager> audioManager;
    Board board;
    engine::Camera* camera = nullptr;
};

}  // namespace board_testing
