#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/driver/AutomationDriver.h"
#include "app/driver/StateReport.h"
#include "app/modes/CommandLine.h"
#include "app/modes/GameApp.h"
#include "board/save/SavePack.h"
#include "board/save/SaveSystem.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/StoredFile.h"

namespace {

/// The first board full: 3 by 4 cells, every one holding a monster of the highest level.
SavePack FullBoard() {
    std::vector<MonsterSave> records;
    for (int x = 0; x < 3; ++x) {
        for (int z = 0; z < 4; ++z) {
            const auto kind = (x + z) % 2 == 0 ? MergeSystem::MonsterAttackType::Ranged
                                               : MergeSystem::MonsterAttackType::Melee;
            records.emplace_back(kind, 9, engine::Vec2Int(x, z));
        }
    }
    return SavePack(std::move(records));
}

// What the board costs to save at the end of a frame: the text, the new file written and
// fsynced, the atomic replace that keeps the old file as the last good copy, the folder synced.
void BM_SaveOfAFullBoardWithItsFsyncs(benchmark::State& state) {
    const std::filesystem::path folder = engine::DataFolder::MakeTemporary("mergelings-bench-save");
    engine::StoredFile file(folder / "Monsters.txt", "save file");
    const SavePack board = FullBoard();
    for (auto _ : state) {
        benchmark::DoNotOptimize(file.Write(SaveSystem<SavePack>::Text(board)));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveOfAFullBoardWithItsFsyncs)->Unit(benchmark::kMicrosecond);

// The serialisation alone, beside it: what the save costs apart from the disk.
void BM_SerialisationOfAFullBoard(benchmark::State& state) {
    const SavePack board = FullBoard();
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveSystem<SavePack>::Text(board));
    }
}
BENCHMARK(BM_SerialisationOfAFullBoard)->Unit(benchmark::kMicrosecond);

/// The board of a first run, on a data folder on the disk as a player's is, with the driver's
/// pointer to move monsters.
class DropGame {
  public:
    DropGame() : folder_(engine::DataFolder::MakeTemporary("mergelings-bench-drop")) {
        app::CommandLine options;
        options.headless = options.script = true;
        options.seed = 1;
        options.dataDir = folder_.string();
        game_ = std::make_unique<app::GameApp>(options);
        driver_ = std::make_unique<app::AutomationDriver>(*game_);
        Send(R"({"cmd":"step","seconds":2})");
    }
    ~DropGame() {
        driver_.reset();
        game_.reset();
        std::filesystem::remove_all(folder_);
    }

    app::GameApp& Game() { return *game_; }
    void Send(const std::string& line) {
        bool quit = false;
        driver_->Handle(line, quit);
    }
    /// Picks the monster of one cell up and carries it over another; the next frame drops it.
    void CarryToDrop(int fromX, int toX) {
        Send(R"({"cmd":"pointer","action":"down","target":{"cell":[)" + std::to_string(fromX) +
             ",0]}}");
        Send(R"({"cmd":"step","frames":2})");
        Send(R"({"cmd":"pointer","action":"move","target":{"cell":[)" + std::to_string(toX) +
             ",0]}}");
        Send(R"({"cmd":"step","frames":2})");
        Send(R"({"cmd":"pointer","action":"up","target":{"cell":[)" + std::to_string(toX) +
             ",0]}}");
    }
    bool CellHoldsAMonster(int x) {
        const engine::Json state = app::StateReport(*game_).Build();
        for (const engine::Json& monster : state["board"]) {
            if (monster["x"] == x && monster["z"] == 0) {
                return true;
            }
        }
        return false;
    }

  private:
    std::filesystem::path folder_;
    std::unique_ptr<app::GameApp> game_;
    std::unique_ptr<app::AutomationDriver> driver_;
};

// The frame in which a monster dragged onto a free cell is dropped, as its main thread spends
// it: the move, and the board's save that follows it (whatever the save does on this thread).
// The monster goes back and forth between two cells, one drop a timed frame.
void BM_BoardFrameWithADrop(benchmark::State& state) {
    DropGame game;
    int from = 0;
    int to = 2;
    for (auto _ : state) {
        state.PauseTiming();
        game.CarryToDrop(from, to);
        state.ResumeTiming();
        game.Game().Step();
        state.PauseTiming();
        std::swap(from, to);
        game.Send(R"({"cmd":"step","seconds":0.5})");  // the monster settles on its cell
        state.ResumeTiming();
    }
    if (!game.CellHoldsAMonster(from)) {
        state.SkipWithError("the monster was not dropped where it was carried");
    }
}
BENCHMARK(BM_BoardFrameWithADrop)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
