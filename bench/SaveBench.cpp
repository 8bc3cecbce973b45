#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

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

}  // namespace
