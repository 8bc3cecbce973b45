/*
 * Runs a headless game through JSON command lines and checks what state, find and tap answer about
 * the cells of the board. Each test gets its own temporary data folder, game and driver, and drops
 * the shared MonstersVM before and after. Tests that need a board lay one straight into the game's
 * scene with BuildBoard, then send a command and compare the reply with the scene or with literal
 * JSON.
 */
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/driver/AutomationDriver.h"
#include "app/modes/GameApp.h"
#include "board/save/MonstersVM.h"
#include "board/scene/Cells/Point.h"
#include "board/scene/Cells/PointGenerator.h"
#include "board/scene/Cells/PointsContainer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Camera.h"
#include "engine/platform/DataFolder.h"

namespace {

using MergeSystem::MonsterAttackType;
using MergeSystem::Cells::Point;
using MergeSystem::Cells::PointGenerator;
using MergeSystem::Cells::PointsContainer;

/// The real game driven through the automation driver, with a 3 × 2 board laid into its scene.
class BoardDriverTest : public ::testing::Test {
  protected:
    // The folder is made first because the game takes its path as dataDir. MonstersVM is reset
    // before the game exists, so no records of an earlier test in this process reach it.
    BoardDriverTest() : folder_(engine::DataFolder::MakeTemporary("mergelings-board-driver")) {
        engine::Log::SetEcho(false);
        MonstersVM::ResetForTests();
        app::CommandLine options;
        options.headless = true;
        options.script = true;
        options.seed = 5;
        options.dataDir = folder_.string();
        game_ = std::make_unique<app::GameApp>(options);
        driver_ = std::make_unique<app::AutomationDriver>(*game_);
    }
    // The driver was built on a reference to the game, so it goes first, and the folder goes last,
    // once the game using it is gone.
    ~BoardDriverTest() override {
        driver_.reset();
        game_.reset();
        MonstersVM::ResetForTests();
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Handle needs a quit flag to write to; it is dropped here, so a command cannot end the test
    // through it.
    engine::Json Send(const std::string& line) {
        bool quit = false;
        return driver_->Handle(line, quit);
    }

    // Lays cells x 0 to 2 and z 0 to 1 into the running scene. The returned container belongs to
    // the board object, so it is valid only while that scene lives.
    PointsContainer& BuildBoard() {
        engine::Scene& scene = game_->Scene();
        // A cell's screen place is measured through the main camera, so one is added only when the
        // scene has none; a second main camera would make the expected point ambiguous.
        if (!engine::Camera::Main(scene)) {
            engine::GameObject& eye = scene.CreateObject("TestCamera");
            eye.transform().SetPosition(engine::Vec3(0, 10, -6));
            eye.transform().LookAt(engine::Vec3(0));
            eye.AddComponent<engine::Camera>().SetMain(true);
        }
        engine::GameObject& board = scene.CreateObject("TestBoard");
        PointsContainer& cells = board.AddComponent<PointsContainer>();
        PointGenerator::Authoring grid;
        grid.xCount = 3;
        grid.zCount = 2;
        grid.pointsOffset = engine::Vec3(1.5f, 0, 1.5f);
        grid.setPoints = {&board};
        grid.addHalf = true;
        board.AddComponent<PointGenerator>(grid);
        return cells;
    }

    std::filesystem::path folder_;
    std::unique_ptr<app::GameApp> game_;
    std::unique_ptr<app::AutomationDriver> driver_;
};

// BuildBoard is deliberately not called: the keys must be null, which a client can tell apart from
// the empty list of a board with nothing on it.
TEST_F(BoardDriverTest, WithoutABoardTheBoardKeysAreNullAndCellsCannotBeFound) {
    const engine::Json state = Send(R"({"cmd":"state"})");
    EXPECT_TRUE(state["board"].is_null());
    EXPECT_TRUE(state["busyCells"].is_null());
    const engine::Json find = Send(R"({"cmd":"find","cell":[0,0]})");
    EXPECT_EQ(find["found"], false);
    EXPECT_EQ(find["reason"], "There is no board to find a cell on.");
}

TEST_F(BoardDriverTest, TheStateListsTheRecordsInArrayOrderAndTheBusyCells) {
    PointsContainer& cells = BuildBoard();
    // The later cell is added first, so the expected list shows the order of adding, not one
    // sorted by cell.
    MonstersVM::Instance().TryAddMonster(MonsterAttackType::Melee, 4, {2, 1});
    MonstersVM::Instance().TryAddMonster(MonsterAttackType::Ranged, 0, {0, 0});
    Point* cell = nullptr;
    cells.TryGetPoint(2, 1, cell);
    // Busy flags are set apart from the records: (0, 0) has a record but is not busy, and (0, 1)
    // is busy without one. Marking (2, 1) before (0, 1) shows that busyCells does not follow the
    // order of marking.
    cell->SetIsBusy(true);
    cells.TryGetPoint(0, 1, cell);
    cell->SetIsBusy(true);

    const engine::Json state = Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["board"], engine::Json::parse(R"([
        {"kind": "Melee", "level": 4, "x": 2, "z": 1},
        {"kind": "Ranged", "level": 0, "x": 0, "z": 0}])"));
    EXPECT_EQ(state["busyCells"], engine::Json::parse("[[0, 1], [2, 1]]"));
}

TEST_F(BoardDriverTest, ACellTargetIsTheCellsCentreAsTheMainCameraShowsIt) {
    PointsContainer& cells = BuildBoard();
    Point* cell = nullptr;
    ASSERT_TRUE(cells.TryGetPoint(1, 1, cell));
    // The expected point comes from the same camera and cell transform that the game's scene
    // holds, so the check stays true if the camera or spacing changes.
    const engine::Vec3 expected =
        engine::Camera::Main(game_->Scene())->WorldToScreenPoint(cell->transform().Position());

    const engine::Json find = Send(R"({"cmd":"find","cell":[1,1]})");

    EXPECT_EQ(find["found"], true);
    EXPECT_EQ(find["name"], "Point11");
    ASSERT_TRUE(find["screen"].is_array());
    EXPECT_NEAR(find["screen"][0].get<float>(), expected.x, 1e-3f);
    EXPECT_NEAR(find["screen"][1].get<float>(), expected.y, 1e-3f);
}

TEST_F(BoardDriverTest, BadCellTargetsAreAnsweredWithAReason) {
    BuildBoard();
    // The first three lines are well formed but name cells off the 3 × 2 grid. 99999999999 does
    // not fit a 32-bit int, so the reason must repeat it whole, not a wrapped value. The last
    // three have the wrong shape: one number, a fraction, an object.
    const struct {
        const char* line;
        const char* reason;
    } cases[] = {
        {R"({"cmd":"find","cell":[3,0]})", "The board has no cell (3, 0)."},
        {R"({"cmd":"find","cell":[0,-1]})", "The board has no cell (0, -1)."},
        {R"({"cmd":"find","cell":[99999999999,0]})", "The board has no cell (99999999999, 0)."},
        {R"({"cmd":"find","cell":[1]})", "\"cell\" must be an array of two whole numbers."},
        {R"({"cmd":"find","cell":[1.5,0]})", "\"cell\" must be an array of two whole numbers."},
        {R"({"cmd":"find","cell":{"x":1}})", "\"cell\" must be an array of two whole numbers."},
    };
    for (const auto& c : cases) {
        const engine::Json find = Send(c.line);
        EXPECT_EQ(find["found"], false) << c.line;
        EXPECT_EQ(find["reason"], c.reason) << c.line;
    }
    // A failed tap answers with "ok" and "error", where a failed find uses "found" and "reason";
    // the wording about the cell is the same.
    const engine::Json tap = Send(R"({"cmd":"tap","cell":[7,7]})");
    EXPECT_EQ(tap["ok"], false);
    EXPECT_EQ(tap["error"], "The board has no cell (7, 7).");
}

}  // namespace
